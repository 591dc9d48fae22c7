#!/usr/bin/env python3
"""Draws the side panels' shadow: a black rounded rectangle (radius 8) blurred as a Gaussian of
deviation 8.7 (a blur radius of 28), at 18 % opacity, with 30 pixels of room on each side.
The panel frame shows it as a BorderImage whose borders are 70 pixels, so the corners keep
their shape at any panel size. Usage: side_panel_shadow.py OUT.png"""
import math
import struct
import sys
import zlib

ROOM, SHAPE, RADIUS, DEVIATION, OPACITY = 30, 160, 8, 8.7, 0.18
SIZE = SHAPE + 2 * ROOM
SAMPLES = 4  # per axis, for the shape's anti-aliased edge


def coverage(x, y):
    inside = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            px = x + (i + 0.5) / SAMPLES - ROOM
            py = y + (j + 0.5) / SAMPLES - ROOM
            if not (0 <= px <= SHAPE and 0 <= py <= SHAPE):
                continue
            cx = min(max(px, RADIUS), SHAPE - RADIUS)
            cy = min(max(py, RADIUS), SHAPE - RADIUS)
            if (px - cx) ** 2 + (py - cy) ** 2 <= RADIUS ** 2:
                inside += 1
    return inside / SAMPLES ** 2


def blur(rows):
    reach = int(math.ceil(3 * DEVIATION))
    kernel = [math.exp(-(k * k) / (2 * DEVIATION ** 2)) for k in range(-reach, reach + 1)]
    total = sum(kernel)
    kernel = [k / total for k in kernel]

    def line(values):
        out = []
        for i in range(len(values)):
            acc = 0.0
            for k, weight in enumerate(kernel):
                j = i + k - reach
                if 0 <= j < len(values):
                    acc += weight * values[j]
            out.append(acc)
        return out

    rows = [line(row) for row in rows]
    columns = [line([rows[y][x] for y in range(SIZE)]) for x in range(SIZE)]
    return [[columns[x][y] for x in range(SIZE)] for y in range(SIZE)]


def png(path, alpha):
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", 0, 0, 0, round(255 * OPACITY * a))
                                    for a in row) for row in alpha)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


png(sys.argv[1], blur([[coverage(x, y) for x in range(SIZE)] for y in range(SIZE)]))
