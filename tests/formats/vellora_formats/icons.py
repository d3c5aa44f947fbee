"""Icon and cursor files: the directory and its 32-bit or PNG images."""
import struct


class IconImage:
    def __init__(self, width, height, hot_x, hot_y, header, argb):
        self.width, self.height = width, height
        self.hot_x, self.hot_y = hot_x, hot_y
        self.header = header
        self.argb = argb  # top-down rows of (a, r, g, b)


def read_icon_entries(path):
    """The bytes of each image of an .ico or .cur file, as its directory places them."""
    data = open(path, "rb").read()
    count = struct.unpack_from("<H", data, 4)[0]
    return [data[at:at + size] for size, at in
            (struct.unpack_from("<II", data, 6 + 16 * i + 8) for i in range(count))]


def read_icon_dir(path):
    """Returns (type, [IconImage]) of a .cur or .ico file."""
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0:
        raise ValueError("reserved field not 0")
    images = []
    for i in range(count):
        w, h, colours, res, f1, f2, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        if offset + size > len(data):
            raise ValueError("image outside the file")
        if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
            # A PNG-compressed entry (the 256 x 256 icon): its own width and height.
            pw, ph = struct.unpack_from(">II", data, offset + 16)
            if (pw, ph) != (w, h):
                raise ValueError("PNG entry of %dx%d in a %dx%d slot" % (pw, ph, w, h))
            images.append(IconImage(w, h, f1, f2, None, None))
            continue
        hdr = struct.unpack_from("<IiiHHIIiiII", data, offset)
        bih_size, bw, bh, planes, bits = hdr[:5]
        if bih_size != 40 or bw != w or bh != 2 * h or bits != 32:
            raise ValueError("unexpected image header %r" % (hdr,))
        mask_stride = ((w + 31) // 32) * 4
        if size != 40 + w * h * 4 + mask_stride * h:
            raise ValueError("image size field does not match")
        argb = []
        for y in range(h):
            row = []
            base = offset + 40 + (h - 1 - y) * w * 4
            for x in range(w):
                b, g, r, a = data[base + 4 * x: base + 4 * x + 4]
                row.append((a, r, g, b))
            argb.append(row)
        images.append(IconImage(w, h, f1, f2, hdr, argb))
    return kind, images
