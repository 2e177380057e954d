#!/usr/bin/env python3
"""Xvfb's screen (its -fbdir file, XWD with 32-bit pixels) as a PNG: xwd_to_png.py SCREEN OUT.png
[x y w h]. Standard library only, so a window test can keep what it saw."""
import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    assert bits_per_pixel == 32, "expects a 24-bit screen"
    pixels = data[header_size + 12 * ncolors:]
    x0, y0, w, h = (int(v) for v in sys.argv[3:7]) if len(sys.argv) > 6 else (0, 0, width, height)
    rows = []
    for y in range(y0, y0 + h):
        line = pixels[y * bytes_per_line + 4 * x0:y * bytes_per_line + 4 * (x0 + w)]
        if byte_order == 0:  # least significant byte first: B G R X
            rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i]))
        else:
            rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 1], line[i + 2], line[i + 3]))
        rows.append(b"\0" + rgb)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    open(sys.argv[2], "wb").write(png)


main()
