"""The files the program reads and writes, and the lines the probe prints: scene save files,
the options file, and the probe's 'key=value' reports."""

from vellora_formats.pages import (SAVE_FILES, SCENE_HEADER, make_scene_file,  # noqa: F401
                                   options_bytes, parse_scene_file, sticker_name)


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
