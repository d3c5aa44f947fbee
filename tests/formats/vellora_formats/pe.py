"""A PE file (the built Vellora2.exe) read without Windows: its resource tree and the
libraries it imports."""

import collections
import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
_IMPORT_DIRECTORY, _RESOURCE_DIRECTORY = 1, 2
# A section header's fields, the name without its padding.
Section = collections.namedtuple("Section", "name virtual_size rva raw_size raw_at flags")


class _Image:
    """The file's bytes, its sections and its data directories."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = self.data = f.read()
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine = struct.unpack_from("<H", data, pe + 4)[0]
        count, _, _, _, optional_size = struct.unpack_from("<HIIIH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self._directories = optional + (112 if magic == 0x20B else 96)
        self.section_alignment, self.file_alignment = struct.unpack_from("<II", data, optional + 32)
        table = optional + optional_size
        self.headers = []
        for i in range(count):
            name, vsize, rva, raw_size, raw_at = struct.unpack_from("<8sIIII", data, table + 40 * i)
            flags = struct.unpack_from("<I", data, table + 40 * i + 36)[0]
            self.headers.append(Section(name.rstrip(b"\0").decode(), vsize, rva, raw_size, raw_at,
                                        flags))
        self.sections = [(h.rva, max(h.virtual_size, h.raw_size), h.raw_at) for h in self.headers]

    def directory(self, index):
        """(address, size) of a data directory."""
        return struct.unpack_from("<II", self.data, self._directories + 8 * index)

    def at(self, rva):
        """The file offset of an address."""
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("address %#x is in no section" % rva)


IMAGE_FILE_MACHINE_AMD64 = 0x8664


def read_machine(path):
    """The machine the file is built for (IMAGE_FILE_MACHINE_AMD64 for 64-bit Windows)."""
    return _Image(path).machine


def read_sections(path):
    """(section alignment, file alignment, [Section]) of the file."""
    image = _Image(path)
    return image.section_alignment, image.file_alignment, image.headers


def read_resources(path):
    """{(type, id or name, language): bytes} of every resource of the file."""
    image = _Image(path)
    data, at = image.data, image.at
    root_rva, _ = image.directory(_RESOURCE_DIRECTORY)
    if not root_rva:
        return {}
    base = at(root_rva)

    def name(value):
        if not value & 0x80000000:
            return value
        offset = base + (value & 0x7FFFFFFF)
        length = struct.unpack_from("<H", data, offset)[0]
        return data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le")

    def walk(offset, path):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            here = path + (name(key),)
            if target & 0x80000000:
                yield from walk(target & 0x7FFFFFFF, here)
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                yield here, data[at(rva):at(rva) + size]

    return dict(walk(0, ()))


def imported_libraries(path):
    """The names of the libraries in the file's import directory, in lower case."""
    image = _Image(path)
    data = image.data
    names = []
    entry = image.at(image.directory(_IMPORT_DIRECTORY)[0])
    while True:
        name_rva, = struct.unpack_from("<I", data, entry + 12)
        if not name_rva:
            return names
        at = image.at(name_rva)
        names.append(data[at:data.index(b"\0", at)].decode().lower())
        entry += 20


def by_type(resources, kind):
    """{id: bytes} of one resource type, whatever the language."""
    return {key[1]: value for key, value in resources.items() if key[0] == kind}


def version_strings(block):
    """(fixed file info fields, {string name: value}) of a VS_VERSIONINFO resource."""

    def node(offset):
        length, value_length, kind = struct.unpack_from("<HHH", block, offset)
        end = block.index(b"\0\0", offset + 6)
        while (end - offset - 6) % 2:
            end = block.index(b"\0\0", end + 1)
        key = block[offset + 6:end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        value_bytes = value_length * (2 if kind == 1 else 1)
        children_at = (value_at + value_bytes + 3) & ~3
        return key, length, kind, block[value_at:value_at + value_bytes], children_at

    def children(offset):
        key, length, kind, value, child = node(offset)
        while child < offset + length:
            yield child
            child = (child + node(child)[1] + 3) & ~3

    key, _, _, fixed, _ = node(0)
    if key != "VS_VERSION_INFO":
        raise ValueError("not a version resource: %r" % key)
    fields = struct.unpack_from("<13I", fixed)
    strings = {}
    for child in children(0):
        if node(child)[0] != "StringFileInfo":
            continue
        for table in children(child):
            for entry in children(table):
                k, _, _, value, _ = node(entry)
                strings[k] = value.decode("utf-16-le").rstrip("\0")
    return fields, strings
