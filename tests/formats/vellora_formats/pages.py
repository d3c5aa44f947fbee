"""The pages' save files and the options file."""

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
