"""The name records of a TrueType font file."""
import struct


def font_names(path):
    """{name ID: text} of a font file's Windows-platform English name records."""
    data = open(path, "rb").read()
    count = struct.unpack_from(">H", data, 4)[0]
    for i in range(count):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag != b"name":
            continue
        _, records, strings = struct.unpack_from(">HHH", data, offset)
        names = {}
        for j in range(records):
            platform, encoding, language, name_id, length, at = struct.unpack_from(">HHHHHH", data, offset + 6 + 12 * j)
            if (platform, encoding, language) == (3, 1, 0x409):
                start = offset + strings + at
                names[name_id] = data[start:start + length].decode("utf-16-be")
        return names
    return {}
