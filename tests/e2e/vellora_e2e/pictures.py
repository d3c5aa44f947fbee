"""Pictures: screenshots read from xwd, and the share of a picture's pixels found on a
screenshot. Expected pictures come from the very files the program draws (read by
vellora_formats.pictures), so the checks hold whatever the generated art looks like."""

import struct

from PIL import Image

from vellora_formats.pictures import load_bmp, load_data_bitmap  # noqa: F401 (the suite's names)

MAGENTA = (255, 0, 255)


def region_match(shot, x, y, pic, sx, sy, w, h, key=None, mirror=False, mask=None, step=1):
    """Share of pixels of pic's rectangle (sx, sy, w, h) found exactly at (x, y) on the shot.
    Pixels equal to key are left out (transparent); mask(px, py) may leave out more (screen
    points covered by something else); step > 1 samples a large rectangle. Returns
    (matched, compared)."""
    sp = shot.load()
    pp = pic.load()
    matched = compared = 0
    pw = pic.size[0]
    for j in range(0, h, step):
        for i in range(0, w, step):
            px, py = x + i, y + j
            if not (0 <= px < shot.size[0] and 0 <= py < shot.size[1]):
                continue
            src_x = sx + i
            if mirror:
                src_x = pw - 1 - src_x
            c = pp[src_x, sy + j]
            if key is not None and c == key:
                continue
            if mask is not None and mask(px, py):
                continue
            compared += 1
            if sp[px, py] == c:
                matched += 1
    return matched, compared


def share(result):
    matched, compared = result
    return matched / compared if compared else 0.0


def parse_xwd(data):
    header_size, version = struct.unpack_from(">II", data, 0)
    if version != 7:
        raise ValueError("xwd version %d" % version)
    fields = struct.unpack_from(">25I", data, 0)
    width, height = fields[4], fields[5]
    byte_order = fields[7]
    bits_per_pixel = fields[11]
    bytes_per_line = fields[12]
    ncolors = fields[19]
    offset = header_size + ncolors * 12
    if bits_per_pixel != 32:
        raise ValueError("xwd %d bits per pixel" % bits_per_pixel)
    raw = data[offset:offset + bytes_per_line * height]
    mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), raw, "raw", mode, bytes_per_line, 1)
