#!/usr/bin/env python3
"""Writes the grid's cursors and drop-down arrow bitmaps from the pictures below.

Cursors are 32 x 32 monochrome: 'X' black, '.' white, ' ' transparent; '@' marks the
hot spot (black). Run it here after changing a picture: python3 GXImages.py
"""
import struct

CURSORS = {
    # 20190: column width (drag left and right)
    20190: """
       .      .
      .X.    .X.
     .XX.    .XX.
    .XXX......XXX.
   .XXXXX@XXXXXXXX.
    .XXX......XXX.
     .XX.    .XX.
      .X.    .X.
       .      .
""",
    # 20191: row height (drag up and down)
    20191: """
        .
       .X.
      .XXX.
     .XXXXX.
    .XXXXXXX.
       .X.
       .X.
       .X.
    ...X@X...
       .X.
       .X.
       .X.
    .XXXXXXX.
     .XXXXX.
      .XXX.
       .X.
        .
""",
    # 20192: a hidden column (two bars, arrows out)
    20192: """
       ..  ..
      .X.  .X.
     .XX.XX.XX.
    .XXX.XX.XXX.
   .XXXX@XX.XXXX.
    .XXX.XX.XXX.
     .XX.XX.XX.
      .X.  .X.
       ..  ..
""",
    # 20193: a hidden row (two bars, arrows out)
    20193: """
        .
       .X.
      .XXX.
     .XXXXX.
    ....X....
    .XXXXXXX.
    ...X@X...
    .XXXXXXX.
    ....X....
     .XXXXX.
      .XXX.
       .X.
        .
""",
    # 20194: moving selected rows or columns (arrow with a small box)
    20194: """
@.
X..
X.X.
X.XX.
X.XXX.
X.XXXX.
X.XXXXX.
X.XXXXXX.
X.XXX....
X.X.X.
X..  X.
.    X.
      X.XXXXXX
      .X.....X
       X.....X
       X.....X
       XXXXXXX
""",
    # 20195: selecting a column (thick down arrow)
    20195: """
    .XXX.
    .XXX.
    .XXX.
    .XXX.
    .XXX.
  ..XXXXX..
   .XXXXX.
    .XXX.
     .@.
      .
""",
    # 20196: selecting a row (thick right arrow)
    20196: """
      .
      ..
.......X.
XXXXXXXXX.
XXXXXXXXX@.
XXXXXXXXX.
.......X.
      ..
      .
""",
    # 20208: a drop refused (circle with a slash)
    20208: """
     ......
   ..XXXXXX..
  .XXX....XXX.
 .XX.      .XX.
 .XXX.      XX.
.XX.XX.     .XX.
.XX  XX.     XX.
.XX   XX.    XX.
.XX    X@.   XX.
.XX     XX.  XX.
.XX.     XX..XX.
 .XX      XXXX.
 .XX.      .XX.
  .XXX....XXX.
   ..XXXXXX..
     ......
""",
    # 20209: the fill handle (thin cross)
    20209: """
     ...
     .X.
     .X.
     .X.
......X......
.XXXXX@XXXXX.
......X......
     .X.
     .X.
     .X.
     ...
""",
}


def write_cursor(path, art):
    lines = [l for l in art.split("\n")]
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    # Centre the picture in 32 x 32 and find the hot spot.
    height = len(lines)
    width = max(len(l) for l in lines)
    ox, oy = (32 - width) // 2, (32 - height) // 2
    pix = [[" "] * 32 for _ in range(32)]
    hot = (16, 16)
    for y, line in enumerate(lines):
        for x, ch in enumerate(line):
            if ch == "@":
                hot = (ox + x, oy + y)
                ch = "X"
            pix[oy + y][ox + x] = ch
    xor_rows, and_rows = [], []
    for y in range(31, -1, -1):  # bottom-up
        xb = ab = 0
        xrow = arow = b""
        for x in range(32):
            ch = pix[y][x]
            xbit = 1 if ch == "." else 0
            abit = 1 if ch == " " else 0
            xb = (xb << 1) | xbit
            ab = (ab << 1) | abit
            if x % 8 == 7:
                xrow += bytes([xb])
                arow += bytes([ab])
                xb = ab = 0
        xor_rows.append(xrow)
        and_rows.append(arow)
    bits = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(bits), 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + bits
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


def write_bmp4(path, rows, palette):
    """A 16-colour bitmap: rows top-down of palette indexes."""
    h, w = len(rows), len(rows[0])
    stride = ((w * 4 + 31) // 32) * 4
    data = b""
    for row in reversed(rows):
        line = b""
        for x in range(0, w, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < w else 0
            line += bytes([(hi << 4) | lo])
        data += line + b"\0" * (stride - len(line))
    pal = b"".join(bytes([b, g, r, 0]) for (r, g, b) in palette)
    pal += b"\0" * (64 - len(pal))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 0, 0, 16, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + 64 + len(data), 0, 0, 14 + 40 + 64)
    with open(path, "wb") as f:
        f.write(head + info + pal + data)


def arrow_rows(shape):
    return [[{"K": 0, "G": 1, "D": 2, "W": 3}[c] for c in line] for line in shape]


# Palette: 0 black, 1 light grey, 2 dark grey, 3 white (the loader maps them to the button
# text, face, shadow and highlight colours).
PALETTE = [(0, 0, 0), (192, 192, 192), (128, 128, 128), (255, 255, 255)]

BROWSE_EDIT = [
    "GGGGGGGKKG",
    "GGGGGGKDDK",
    "GGGGGKWDKG",
    "GGGGKWDKGG",
    "GGGKWDKGGG",
    "GGKWDKGGGG",
    "GKWDKGGGGG",
    "GKKKGGGGGG",
    "KKKGGGGGGG",
    "KKGGGGGGGG",
]
BROWSE_APPEND = [
    "GGGGKGGGG",
    "GKGGKGGKG",
    "GGKGKGKGG",
    "GGGKKKGGG",
    "KKKKKKKKK",
    "GGGKKKGGG",
    "GGKGKGKGG",
    "GKGGKGGKG",
    "GGGGKGGGG",
]
BROWSE_CURRENT = [
    "KGGGGGG",
    "KKGGGGG",
    "KKKGGGG",
    "KKKKGGG",
    "KKKKKGG",
    "KKKKGGG",
    "KKKGGGG",
    "KKGGGGG",
    "KGGGGGG",
]

# Check boxes and radio buttons: standard 16-colour palette. The check-box loader maps
# black to the window text, red to the window background, green to the window frame and
# light grey to the button face.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]
K, LG, DG, R, W = 0, 7, 8, 9, 15

CROSS = [(x, y) for x in range(3, 10) for y in (x, 12 - x)]
CROSS += [(x + 1, y) for (x, y) in CROSS if x < 9]
TICK = [(3, 6), (3, 7), (3, 8), (4, 7), (4, 8), (4, 9), (5, 8), (5, 9), (5, 10)]
TICK += [(x, 14 - x) for x in range(6, 10)] + [(x, 13 - x) for x in range(6, 10)] + [(x, 12 - x) for x in range(6, 10)]


def box(kind, state):
    """One 13 x 13 box: kind 'flat', '3dx' or '3dtick'; state 0..4 as in the strip."""
    inner = LG if state in (2, 3) else R
    b = [[inner] * 13 for _ in range(13)]
    if kind == "flat":
        for i in range(13):
            b[0][i] = b[12][i] = b[i][0] = b[i][12] = K
    else:
        for i in range(13):
            b[0][i] = b[i][0] = DG
            b[12][i] = b[i][12] = W
        for i in range(1, 12):
            b[1][i] = b[i][1] = K
            b[11][i] = b[i][11] = LG
        b[12][0] = DG
        b[0][12] = DG
    mark = DG if state == 3 else K
    if state in (1, 3):
        for (x, y) in (TICK if kind == "3dtick" else CROSS):
            b[y][x] = mark
    if state == 4:
        lo = 1 if kind == "flat" else 2
        for y in range(lo, 13 - lo):
            for x in range(lo, 13 - lo):
                b[y][x] = DG if (x + y) % 2 == 0 else (W if kind == "flat" else LG)
    return b


def strip(kind):
    boxes = [box(kind, s) for s in range(5)]
    return [sum((bx[y] for bx in boxes), []) for y in range(13)]


def radio(selected, face, dot):
    """A 14 x 13 round button: sunken ring, face colour inside, a dot when selected."""
    g = [[W] * 14 for _ in range(13)]
    cx, cy = 5.5, 5.5
    for y in range(12):
        for x in range(12):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= 6.1:
                if d > 5.0:
                    g[y][x] = DG if x + y < 11 else W
                elif d > 4.0:
                    g[y][x] = K if x + y < 11 else LG
                else:
                    g[y][x] = face
                    if selected and d <= 1.9:
                        g[y][x] = dot
    return g


def radios():
    rows = []
    looks = [(W, K), (W, K), (LG, DG)]
    for r in range(3):
        face, dot = looks[r]
        glyphs = [radio(False, face, dot), radio(True, face, dot), radio(False, LG, DG), radio(True, LG, DG),
                  radio(False, W, K)]
        rows += [sum((gl[y] for gl in glyphs), []) for y in range(13)]
    return rows
# The currency cell's calculator button: a small calculator (display and keys).
CALC_BUTTON = [
    "GKKKKKKKKG",
    "GKWWWWWWKG",
    "GKKKKKKKKG",
    "GKWKWKWKKG",
    "GKKKKKKKKG",
    "GKWKWKWKKG",
    "GKKKKKKKKG",
    "GKWKWKWKKG",
    "GKKKKKKKKG",
    "GGGGGGGGGG",
]

# The calculator's equals sign: two bars shaded from cyan through blue to dark blue on light
# grey (index 0).
EQUALS_PALETTE = [(192, 192, 192), (0, 255, 255), (0, 128, 255), (0, 0, 255), (0, 0, 128)]


def equals_rows():
    bar_top = [0] + [1] * 15 + [0]
    bar_mid = [0] + [2] * 7 + [3] * 8 + [0]
    bar_low = [0] + [4] * 15 + [0]
    blank = [0] * 17
    return [blank, bar_top, bar_mid, bar_low, blank, blank, bar_top, bar_mid, bar_low, blank]


if __name__ == "__main__":
    for nid, art in CURSORS.items():
        write_cursor("cur%d.cur" % nid, art)
    write_bmp4("bmp20028.bmp", arrow_rows(["KKKKKKK", "GKKKKKG", "GGKKKGG", "GGGKGGG"]), PALETTE)
    write_bmp4("bmp20037.bmp", equals_rows(), EQUALS_PALETTE)
    write_bmp4("bmp20036.bmp", arrow_rows(CALC_BUTTON), PALETTE)
    write_bmp4("bmp20211.bmp", arrow_rows(["DDDDDDW", "GDDDDWG", "GGDDWGG", "GGGWGGG"]), PALETTE)
    # The record browser's row-header marks on the transparent light grey: 20020 a record
    # in edit (pencil), 20021 the append row (asterisk), 20022 the current record (arrow).
    write_bmp4("bmp20020.bmp", arrow_rows(BROWSE_EDIT), PALETTE)
    write_bmp4("bmp20021.bmp", arrow_rows(BROWSE_APPEND), PALETTE)
    write_bmp4("bmp20022.bmp", arrow_rows(BROWSE_CURRENT), PALETTE)
    write_bmp4("bmp20024.bmp", strip("3dtick"), VGA)
    write_bmp4("bmp20025.bmp", strip("3dx"), VGA)
    write_bmp4("bmp20026.bmp", strip("flat"), VGA)
    write_bmp4("bmp20019.bmp", radios(), VGA)
