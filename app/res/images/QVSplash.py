#!/usr/bin/env python3
"""Writes the start-up picture (bitmap 143), 24-bit, 400 x 240: a deep blue field, the
product name in large block letters, a small plan board of coloured bars on a time grid
below it, and a thin frame. Run it here after changing the picture:
python3 QVSplash.py
"""
import struct

W, H = 400, 240
TOP, BOTTOM = (16, 40, 96), (4, 12, 40)
FRAME = (200, 210, 230)
TEXT, SHADE = (250, 250, 255), (0, 0, 20)
GRID = (60, 80, 130)
BARS = [(230, 120, 40), (80, 190, 120), (90, 150, 240), (240, 200, 60), (200, 90, 170)]

# 5 x 7 block letters of the name.
FONT = {
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    ' ': ["00000"] * 7,
}


def picture():
    px = []
    for y in range(H):
        t = y / (H - 1)
        row = tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))
        px.append([row] * W)

    def fill(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                px[y][x] = c

    # The name, 6 pixels per dot, with a shadow.
    name, dot = "QUORVANE 7", 5
    width = len(name) * 6 * dot - dot
    x0, y0 = (W - width) // 2, 34
    for shift, colour in ((2, SHADE), (0, TEXT)):
        for i, ch in enumerate(name):
            for r, line in enumerate(FONT[ch]):
                for c, bit in enumerate(line):
                    if bit == '1':
                        x = x0 + i * 6 * dot + c * dot + shift
                        y = y0 + r * dot + shift
                        fill(x, y, x + dot, y + dot, colour)
    # A rule under the name.
    fill(x0, y0 + 7 * dot + 10, x0 + width, y0 + 7 * dot + 12, BARS[0])
    # The plan board: five resource rows of bars on a grid of twelve time columns.
    gx0, gy0, gx1, rows, rh = 40, 120, 360, 5, 18
    for k in range(13):
        x = gx0 + k * (gx1 - gx0) // 12
        fill(x, gy0, x + 1, gy0 + rows * rh, GRID)
    for r in range(rows + 1):
        fill(gx0, gy0 + r * rh, gx1 + 1, gy0 + r * rh + 1, GRID)
    plan = [[(0, 3), (4, 6), (7, 11)], [(1, 4), (5, 9)], [(0, 2), (3, 5), (6, 8), (9, 12)],
            [(2, 7), (8, 10)], [(1, 3), (4, 8), (10, 12)]]
    for r, bars in enumerate(plan):
        for b, (s, e) in enumerate(bars):
            xs = gx0 + s * (gx1 - gx0) // 12 + 3
            xe = gx0 + e * (gx1 - gx0) // 12 - 2
            colour = BARS[(r + b) % len(BARS)]
            fill(xs, gy0 + r * rh + 4, xe, gy0 + (r + 1) * rh - 3, colour)
    # The frame.
    fill(0, 0, W, 2, FRAME)
    fill(0, H - 2, W, H, FRAME)
    fill(0, 0, 2, H, FRAME)
    fill(W - 2, 0, W, H, FRAME)
    return px


def write_bmp(path, px):
    stride = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for r, g, b in px[y]:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    write_bmp("splash143.bmp", picture())
