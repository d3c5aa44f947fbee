"""Readers for the generated file formats, written from the formats' definitions so the
checks do not trust the generator's own writers."""
import struct


class Bitmap:
    """A 24-bit bottom-up bitmap ("V2" data file or "BM" resource)."""

    def __init__(self, data):
        if len(data) < 54:
            raise ValueError("shorter than the headers")
        self.signature = data[0:2]
        self.file_size, self.reserved, self.offset = struct.unpack_from("<III", data, 2)
        (self.header_size, self.width, self.height, self.planes, self.bits, self.compression,
         self.image_size) = struct.unpack_from("<IiiHHII", data, 14)
        self.length = len(data)
        self.stride = (self.width * 3 + 3) & ~3
        self._data = data

    def pixel(self, x, y):
        """0xRRGGBB of (x, y), y counted from the top."""
        row = self.height - 1 - y
        i = self.offset + row * self.stride + 3 * x
        b, g, r = self._data[i], self._data[i + 1], self._data[i + 2]
        return r << 16 | g << 8 | b

    def rows(self, x0=0, y0=0, w=None, h=None):
        w = self.width - x0 if w is None else w
        h = self.height - y0 if h is None else h
        return [[self.pixel(x0 + x, y0 + y) for x in range(w)] for y in range(h)]


def read_bitmap(path):
    with open(path, "rb") as f:
        return Bitmap(f.read())


class IconImage:
    def __init__(self, width, height, hot_x, hot_y, header, argb):
        self.width, self.height = width, height
        self.hot_x, self.hot_y = hot_x, hot_y
        self.header = header
        self.argb = argb  # top-down rows of (a, r, g, b)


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


class Wave:
    def __init__(self, path):
        data = open(path, "rb").read()
        self.length = len(data)
        self.riff, self.riff_size, self.wave = data[0:4], struct.unpack_from("<I", data, 4)[0], data[8:12]
        pos = 12
        self.chunks = {}
        while pos + 8 <= len(data):
            tag = data[pos:pos + 4]
            size = struct.unpack_from("<I", data, pos + 4)[0]
            self.chunks[tag] = data[pos + 8: pos + 8 + size]
            pos += 8 + size + (size & 1)
        self.end = pos
        fmt = self.chunks.get(b"fmt ", b"")
        (self.format, self.channels, self.rate, self.byte_rate, self.block_align,
         self.bits) = struct.unpack_from("<HHIIHH", fmt, 0) if len(fmt) >= 16 else (None,) * 6
        self.samples = self.chunks.get(b"data", b"")


def read_vlq(data, pos):
    """The program's reader: at most four bytes, refused past 0x7FFFFF before a shift."""
    value = 0
    while True:
        if pos >= len(data) or value > 0x7FFFFF:
            raise ValueError("variable-length quantity at %d" % pos)
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


class MidiTrack:
    def __init__(self, data):
        self.events = []  # (tick, status, bytes)
        self.end_tick = None
        tick, pos, running = 0, 0, None
        while True:
            delta, pos = read_vlq(data, pos)
            tick += delta
            if pos >= len(data):
                raise ValueError("event missing")
            first = data[pos]
            pos += 1
            if first == 0xFF:
                kind = data[pos]
                pos += 1
                if kind < 7 or kind == 0x7F:
                    n, pos = read_vlq(data, pos)
                elif kind == 0x2F:
                    self.end_tick = tick
                    self.trailing = data[pos:]
                    return
                else:
                    # The player reads other meta lengths as one byte.
                    n = data[pos]
                    pos += 1
                    if n >= 0x80:
                        raise ValueError("meta event length %d needs more than one byte" % n)
                if pos + n > len(data):
                    raise ValueError("meta data past the end")
                self.events.append((tick, 0xFF, bytes([kind]) + data[pos:pos + n]))
                pos += n
            elif first in (0xF0, 0xF7):
                n, pos = read_vlq(data, pos)
                pos += n
            elif 0xF1 <= first <= 0xFE:
                raise ValueError("bad status byte")
            else:
                if first & 0x80:
                    running = first
                    d1 = data[pos]
                    pos += 1
                else:
                    if running is None:
                        raise ValueError("data byte without a status")
                    d1 = first
                if d1 & 0x80:
                    raise ValueError("first data byte")
                body = [d1]
                if not 0xC0 <= running <= 0xDF:
                    d2 = data[pos]
                    pos += 1
                    if d2 & 0x80:
                        raise ValueError("second data byte")
                    body.append(d2)
                self.events.append((tick, running, bytes(body)))


class Midi:
    def __init__(self, path):
        data = open(path, "rb").read()
        if data[0:4] != b"MThd" or struct.unpack_from(">I", data, 4)[0] != 6:
            raise ValueError("header chunk")
        self.format, self.ntracks, self.division = struct.unpack_from(">hhh", data, 8)
        pos = 14
        self.tracks = []
        for _ in range(self.ntracks):
            if data[pos:pos + 4] != b"MTrk":
                raise ValueError("track chunk expected at %d" % pos)
            n = struct.unpack_from(">I", data, pos + 4)[0]
            body = data[pos + 8: pos + 8 + n]
            if len(body) != n:
                raise ValueError("short track chunk")
            self.tracks.append(MidiTrack(body))
            pos += 8 + n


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
