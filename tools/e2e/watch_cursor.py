"""Prints the X pointer's cursor (XFixes) each time its shape changes, one
line "width height xhot yhot opaque-pixels", until a second after the file
named by the first argument appears (or 60 s).

    python3 watch_cursor.py STOP-FILE
"""
import ctypes, os, sys, time

x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")


class Image(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(Image)
display = x11.XOpenDisplay(None)
last, end = None, time.time() + 60
while time.time() < end:
    i = xfixes.XFixesGetCursorImage(display).contents
    shape = (i.width, i.height, i.xhot, i.yhot,
             sum(1 for k in range(i.width * i.height) if i.pixels[k] >> 24))
    if shape != last:
        print(*shape, flush=True)
        last = shape
    if os.path.exists(sys.argv[1]):
        end = min(end, time.time() + 1)
    time.sleep(0.05)
