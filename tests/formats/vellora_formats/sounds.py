"""The sound effects' WAVE files and the music's MIDI file."""
import struct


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
