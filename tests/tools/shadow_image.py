#!/usr/bin/env python3
"""Draws a soft shadow beforehand, as a Gaussian blur would draw it on every frame: a black
rounded rectangle WIDTH by HEIGHT (corner RADIUS) with ROOM pixels on each side, blurred with
DEVIATION, its alpha at full strength (the screen sets the opacity) unless OPACITY bakes one in. With OFFSET, the shadow
stands that far below its shape and is cut away where the shape covers it, for a shape that is
not opaque throughout (it would show the shadow through). Usage:
shadow_image.py [--opacity OPACITY] OUT.png WIDTH HEIGHT RADIUS DEVIATION ROOM [OFFSET]

The pop-overs' card and pointer and the player page's cover draw theirs from it:
  common/components/attach_panel_shadow.png 120 120 8 5.7 20 (a BorderImage, borders 50)
  common/components/attach_pointer_shadow.png 18 18 0 5.7 20
  feature/player/ui/page/artwork_shadow.png 200 200 26 10.5 36 18 (a BorderImage, borders
  100)
and the side panels theirs (a BorderImage, borders 70, so the corners keep their shape at any
panel size):
  --opacity 0.18 common/overlay/side_panel_shadow.png 160 160 8 8.7 30"""
import math
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for the shape's anti-aliased edge


def coverage(x, y, width, height, radius, room, offset=0.0):
    inside = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            px = x + (i + 0.5) / SAMPLES - room
            py = y + (j + 0.5) / SAMPLES - room + offset
            if not (0 <= px <= width and 0 <= py <= height):
                continue
            cx = min(max(px, radius), width - radius)
            cy = min(max(py, radius), height - radius)
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2:
                inside += 1
    return inside / SAMPLES ** 2


def blur(rows, deviation):
    reach = int(math.ceil(3 * deviation))
    kernel = [math.exp(-(k * k) / (2 * deviation ** 2)) for k in range(-reach, reach + 1)]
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
    columns = [line([row[x] for row in rows]) for x in range(len(rows[0]))]
    return [[column[y] for column in columns] for y in range(len(rows))]


def png(path, alpha, opacity):
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", 0, 0, 0, round(255 * opacity * a))
                                    for a in row) for row in alpha)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", len(alpha[0]), len(alpha), 8, 6, 0, 0,
                                             0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    arguments = sys.argv[1:]
    opacity = 1.0
    if arguments[0] == "--opacity":
        opacity = float(arguments[1])
        arguments = arguments[2:]
    out = arguments[0]
    width, height, radius, deviation, room = (float(value) for value in arguments[1:6])
    columns, lines = int(width + 2 * room), int(height + 2 * room)
    shape = [[coverage(x, y, width, height, radius, room) for x in range(columns)]
             for y in range(lines)]
    shadow = blur(shape, deviation)
    if len(arguments) > 6:
        offset = float(arguments[6])
        shadow = [[value * (1 - coverage(x, y, width, height, radius, room, offset))
                   for x, value in enumerate(row)] for y, row in enumerate(shadow)]
    png(out, shadow, opacity)


main()
