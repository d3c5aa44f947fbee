"""A rectangle of the X screen read straight from the server with XGetImage: a millisecond
for a button, where a whole-screen xwd takes tens of them, so that a picture shown for a
moment (a button's press flash) is not missed between two looks."""

import ctypes
import ctypes.util

from PIL import Image

_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixels are concerned.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XFree.argtypes = [ctypes.c_void_p]
    return lib


class XRegions:
    """One connection to the X server for reading rectangles of its screen."""

    def __init__(self, display):
        self.x = _xlib()
        self.d = self.x.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open X display %s" % display)
        self.root = self.x.XDefaultRootWindow(self.d)

    def grab(self, x, y, w, h, screen_size):
        """The rectangle on an otherwise black image of the whole screen, so that the checks
        of a screenshot work on it unchanged inside the rectangle."""
        p = self.x.XGetImage(self.d, self.root, x, y, w, h, _ALL_PLANES, _Z_PIXMAP)
        if not p:
            raise RuntimeError("XGetImage failed")
        im = p.contents
        try:
            if im.bits_per_pixel != 32:
                raise RuntimeError("%d bits per pixel" % im.bits_per_pixel)
            raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            mode = "BGRX" if im.byte_order == 0 else "XRGB"
            stride = im.bytes_per_line
        finally:
            self.x.XFree(im.data)
            self.x.XFree(p)
        shot = Image.new("RGB", screen_size)
        shot.paste(Image.frombuffer("RGB", (w, h), raw, "raw", mode, stride, 1), (x, y))
        return shot

    def close(self):
        if self.d:
            self.x.XCloseDisplay(self.d)
            self.d = None
