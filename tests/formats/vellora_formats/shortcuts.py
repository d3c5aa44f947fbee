"""What a Windows shortcut (.lnk, the shell link format) points at: the target's local path
and the folder it starts in, read from the file's bytes."""

import struct

HAS_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
HAS_NAME = 0x04
HAS_RELATIVE_PATH = 0x08
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def _cstring(data, at, wide):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("latin-1")


def parse_shell_link(data):
    """{"target", "working_dir", "arguments", "icon"} of a shell link's bytes."""
    size, clsid, flags = struct.unpack_from("<I16sI", data, 0)
    if size != 0x4C or clsid != LINK_CLSID:
        raise ValueError("not a shell link")
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & HAS_LINK_INFO:
        info_size, header_size, info_flags, _, base_at, _, suffix_at = struct.unpack_from("<7I", data, at)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header_size >= 0x24:
                wbase_at, wsuffix_at = struct.unpack_from("<2I", data, at + 0x1C)
                target = _cstring(data, at + wbase_at, True) + _cstring(data, at + wsuffix_at, True)
            else:
                target = _cstring(data, at + base_at, False) + _cstring(data, at + suffix_at, False)
        at += info_size
    strings = {}
    wide = bool(flags & IS_UNICODE)
    for flag, key in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative_path"),
                      (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                      (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            n = count * (2 if wide else 1)
            # Wine counts the terminating null in; the format does not.
            strings[key] = data[at:at + n].decode("utf-16-le" if wide else "latin-1").rstrip("\0")
            at += n
    return {"target": target, "working_dir": strings.get("working_dir"),
            "arguments": strings.get("arguments", ""), "icon": strings.get("icon")}
