#!/usr/bin/env python3
"""Writes content/resources/textures/Ball.png: the ball shown on the boot scene's quad.

Run once from the repository root; the picture is committed, so builds never need Python.
Only the standard library is used (zlib for the PNG's compressed rows).
"""
import math
import struct
import sys
import zlib

SIZE = 64


def pixel(x, y):
    # Centre of the pixel, in units of the ball's radius.
    u = (x + 0.5 - SIZE / 2) / (SIZE / 2 - 2)
    v = (y + 0.5 - SIZE / 2) / (SIZE / 2 - 2)
    r = math.hypot(u, v)
    if r > 1.0:
        return (0, 0, 0, 0)
    edge = min(1.0, (1.0 - r) * (SIZE / 2))  # soft rim, one pixel wide
    shade = 1.0 - 0.25 * max(0.0, u + v) / 2  # light from the upper left
    # Two stitch seams: circles of radius 0.9 centred off either side of the ball.
    for cx in (-1.35, 1.35):
        d = abs(math.hypot(u - cx, v) - 0.9)
        if d < 0.06:
            return (200, 30, 40, int(255 * edge))
    g = int(240 * shade)
    return (g, g, int(225 * shade), int(255 * edge))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/resources/textures/Ball.png"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
