"""The virtual X display as the on-screen tests use it through the X
library: a rectangle of the screen's pixels read straight from the X server
(with PNG copies for whoever looks at a run afterwards), and a window asked to
close as a window manager asks. Reading in this process costs a few
milliseconds a shot, where an image tool started for each shot costs half a
second of processor time on a busy machine."""
import ctypes
import ctypes.util
import os
import struct
import zlib

import numpy as np

_Z_PIXMAP = 2
_LSB_FIRST = 0
_ALL_PLANES = 0xFFFFFFFF


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
                ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p), ("sub_image", ctypes.c_void_p),
                ("add_pixel", ctypes.c_void_p)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class _Display:
    """A display of this process's DISPLAY, opened at its first use and kept
    until it is forgotten. An X error (a rectangle off the screen) fails the
    shot instead of ending the process, as the library's own handler
    would."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11 = self.x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.failed = False
        x11.XSetErrorHandler(_HANDLER)
        self.display = x11.XOpenDisplay(None)
        if self.display:
            screen = x11.XDefaultScreen(self.display)
            self.size = (x11.XDisplayWidth(self.display, screen), x11.XDisplayHeight(self.display, screen))
            self.root = x11.XDefaultRootWindow(self.display)

    def grab(self, x, y, width, height):
        if not self.display or x < 0 or y < 0 or width <= 0 or height <= 0 \
                or x + width > self.size[0] or y + height > self.size[1]:
            return None
        self.failed = False
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        self.x11.XSync(self.display, 0)
        if not image or self.failed:
            return None
        try:
            return _pixels(image.contents)
        finally:
            image.contents.destroy_image(ctypes.addressof(image.contents))


def _pixels(image):
    """The image's pixels as rows of red, green and blue bytes; None for a
    layout other than the 32-bit pixels a true-colour screen has."""
    if image.bits_per_pixel != 32:
        return None
    rows = (ctypes.c_uint8 * (image.bytes_per_line * image.height)).from_address(image.data)
    words = np.frombuffer(rows, dtype="<u4" if image.byte_order == _LSB_FIRST else ">u4")
    words = words.reshape(image.height, image.bytes_per_line // 4)[:, :image.width]
    channels = []
    for mask in (image.red_mask, image.green_mask, image.blue_mask):
        if mask == 0:
            return None
        shift = (mask & -mask).bit_length() - 1
        channels.append(((words & mask) >> shift).astype(np.uint8))
    return np.stack(channels, axis=2)


# The displays opened, by the DISPLAY they were opened on.
_OPENED = {}


def _on_error(display, _event):
    for opened in _OPENED.values():
        if opened.display == display:
            opened.failed = True
    return 0


_HANDLER = _ERROR_HANDLER(_on_error)


def _the_display():
    name = os.environ.get("DISPLAY", "")
    if name not in _OPENED:
        _OPENED[name] = _Display()
    return _OPENED[name]


def forget_display():
    """Drops this process's connection to its DISPLAY without a word to the
    server, which a test has killed (a word would end the process from inside
    the X library); the next use of that DISPLAY opens it anew."""
    _OPENED.pop(os.environ.get("DISPLAY", ""), None)


def grab(x, y, width, height):
    """The screen's pixels in the rectangle, (height, width, 3) bytes of red,
    green and blue; None when the display cannot be read or the rectangle
    leaves the screen."""
    return _the_display().grab(x, y, width, height)


def write_png(path, pixels):
    """Writes (height, width, 3) bytes as an 8-bit RGB PNG file, compressed
    for speed rather than size."""
    height, width, _ = pixels.shape
    rows = np.zeros((height, 1 + width * 3), dtype=np.uint8)
    rows[:, 1:] = pixels.reshape(height, width * 3)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows.tobytes(), 1)))
        out.write(chunk(b"IEND", b""))


def close_window(window):
    """Asks the client to close its window as a window manager's close
    button does: the window protocols' delete message sent to it through
    this display. False when the display could not be opened."""
    shared = _the_display()
    x11, display = shared.x11, shared.display
    if not display:
        return False
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window[0])
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window[0]), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    return True
