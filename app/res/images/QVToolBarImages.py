#!/usr/bin/env python3
"""Writes the main window's toolbar button strips, 24-bit: 16 x 15 per button under the
toolbar resource's id, and the large form (32 x 31, drawn at twice the size) under its pair.

Each strip gets its own colour; each button a distinct glyph: a frame in the strip's colour
and the button's number as a 3 x 3 dot pattern. Run it here after changing a strip:
python3 QVToolBarImages.py
"""
import struct

# (toolbar resource, large toolbar resource) -> button count (the ids are in app/CMakeLists.txt)
STRIPS = {(104, 194): 12, (107, 195): 6, (109, 196): 15, (111, 197): 12, (112, 198): 3,
          (113, 212): 5, (199, 200): 17, (201, 202): 5, (205, 206): 10, (203, 204): 2}
COLOURS = [(0, 0, 128), (0, 128, 0), (128, 0, 0), (0, 128, 128), (128, 0, 128),
           (128, 128, 0), (0, 64, 160), (160, 64, 0), (64, 0, 160), (0, 0, 0)]
FACE = (192, 192, 192)


def glyph(k, colour):
    px = [[FACE] * 16 for _ in range(15)]
    for x in range(2, 14):
        px[1][x] = px[13][x] = colour
    for y in range(1, 14):
        px[y][2] = px[y][13] = colour
    n = k + 1
    for bit in range(9):
        if n >> bit & 1:
            cx, cy = 4 + (bit % 3) * 3, 3 + (bit // 3) * 3
            for dy in range(2):
                for dx in range(2):
                    px[cy + dy][cx + dx] = colour
    return px


def write(name, count, colour, scale):
    width, height = 16 * count * scale, 15 * scale + scale - 1
    rows = [[None] * width for _ in range(height)]
    for k in range(count):
        g = glyph(k, colour)
        for y in range(15):
            for x in range(16):
                for sy in range(scale):
                    for sx in range(scale):
                        rows[y * scale + sy][(16 * k + x) * scale + sx] = g[y][x]
    for y in range(15 * scale, height):
        rows[y] = [FACE] * width
    stride = (width * 3 + 3) & ~3
    data = b''
    for y in reversed(range(height)):
        line = b''.join(struct.pack('BBB', b, g, r) for (r, g, b) in rows[y])
        data += line + b'\0' * (stride - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)


for i, ((small, large), count) in enumerate(STRIPS.items()):
    write('tb%d.bmp' % small, count, COLOURS[i], 1)
    write('tb%d.bmp' % large, count, COLOURS[i], 2)
