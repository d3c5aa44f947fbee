"""Pictures: the 24-bit bottom-up bitmaps of the data files ("V2") and the resources ("BM"),
read byte by byte, and the same files as images."""
import io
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


def load_data_bitmap(path):
    """A data file as an RGB image: a 24-bit BMP whose signature is "V2" instead of "BM"."""
    from PIL import Image
    with open(path, "rb") as f:
        raw = bytearray(f.read())
    if raw[:2] != b"V2":
        raise ValueError("%s: signature %r" % (path, bytes(raw[:2])))
    raw[:2] = b"BM"
    return Image.open(io.BytesIO(bytes(raw))).convert("RGB")


def load_bmp(path):
    from PIL import Image
    return Image.open(path).convert("RGB")
