"""The files the program reads and writes, and the lines the probe prints: scene save files,
the options file, and the probe's 'key=value' reports."""

import struct

# The save files of the three scenes, by scene index, in the start directory's save2/.
SAVE_FILES = ["buy_me.sav", "page01.sav", "page02.sav"]

SCENE_HEADER = struct.pack("<i8si", 8, b"VELLORA2", 512)


def parse_scene_file(data):
    """Returns the list of (id, x, y, layer, flipped) records; raises on a bad header or a
    length that is not header plus whole records."""
    if data[:16] != SCENE_HEADER:
        raise ValueError("bad scene header %r" % data[:16])
    body = data[16:]
    if len(body) % 20:
        raise ValueError("scene file of %d bytes is not whole records" % len(data))
    return [struct.unpack_from("<5i", body, k) for k in range(0, len(body), 20)]


def make_scene_file(records):
    return SCENE_HEADER + b"".join(struct.pack("<5i", *r) for r in records)


def options_bytes(flip=1, remove=1, new=1, move=1):
    return struct.pack("<i8s5i", 8, b"STKROPTN", 512, flip, remove, new, move)


def sticker_name(sticker_id):
    """The base name of a sticker's data file, e.g. "s0101"."""
    return "s%02d%02d" % (sticker_id // 28 + 1, sticker_id % 28 + 1)


def fields(line):
    """'a=1 b=2 title=Vellora 2' -> dict; a title= or text= field takes the rest of the line."""
    out = {}
    rest = line.strip()
    while rest:
        key, _, rest = rest.partition("=")
        if key in ("title", "text"):
            out[key] = rest
            break
        value, _, rest = rest.partition(" ")
        out[key] = value
    return out


def album_folder_name(start_dir):
    """The album's own folder under the profile's local application data, as the program
    names it: its folder's name and eight hex digits of the whole start directory."""
    h = 2166136261
    for c in start_dir.encode("utf-8"):
        if 0x41 <= c <= 0x5A:
            c += 0x20
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    leaf = start_dir.rstrip("\\")
    cut = max(leaf.rfind("\\"), leaf.rfind(":"))
    leaf = leaf[cut + 1:] or "Album"
    leaf = leaf.encode("utf-8")[:40].decode("utf-8", "ignore")
    return "Vellora 2\\%s %08x" % (leaf, h)
