#!/usr/bin/env python3
"""Writes the image fixtures of the frame library's tests (run from this folder).

bmp/: small pictures at 1, 4, 8 and 24 bits whose pixels the tests know (pixel (x, y) from
the top has index (x + 2y) mod colours, or colour (40x, 30y, 200) at 24 bits), and hostile
files the reader must refuse. jpeg/: a colour and a greyscale picture (made with
ImageMagick's convert), and hostile variants of the colour one.
"""
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def row_bytes(bits, width):
    return (bits * width + 31) // 32 * 4


def bmp(width, height, bits, pixel, palette=None, bi_size=40, compression=0, clr_used=0,
        off_bits=None, cut=0, extra_header=b""):
    """A bottom-up BMP; pixel(x, y) gives an index or an (r, g, b) triple, y from the top."""
    colours = {1: 2, 4: 16, 8: 256}.get(bits, 0)
    table = b""
    for i in range(colours):
        r, g, b = palette(i) if palette else (i * 255 // max(colours - 1, 1),) * 3
        table += bytes((b, g, r, 0))
    stride = row_bytes(bits, width)
    data = b""
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            v = pixel(x, y)
            if bits == 24:
                row[3 * x:3 * x + 3] = bytes((v[2], v[1], v[0]))
            elif bits == 8:
                row[x] = v
            elif bits == 4:
                row[x // 2] |= v << (4 if x % 2 == 0 else 0)
            elif bits == 1:
                row[x // 8] |= v << (7 - x % 8)
        data += bytes(row)
    header_len = 14 + bi_size + len(table)
    if off_bits is None:
        off_bits = header_len
    info = struct.pack("<IiiHHIIiiII", bi_size, width, height, 1, bits, compression, len(data), 2835, 2835,
                       clr_used, 0)
    info += extra_header + b"\0" * (bi_size - 40 - len(extra_header))
    body = info + table + data
    out = struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, off_bits) + body
    return out[:len(out) - cut] if cut else out


def write(path, data):
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data)


# The test program's six default toolbars: resource id, then the command ids (0: separator).
# Must match ToolBarTestIds.h and the toolbar list of the tests' CMakeLists.
TOOLBARS = [
    (59392, [33000, 33001, 33002, 0] + list(range(33003, 33007)) + [0] + list(range(33007, 33013))),
    (59397, list(range(33100, 33108))),
    (59398, list(range(33200, 33220))),
    (59399, list(range(33300, 33314))),
    (59400, list(range(33400, 33403))),
    (59401, list(range(33500, 33505)) + [33000]),
]


def strip_colour(k, j):
    return (60 + 30 * k, 40 + 9 * j, 220 - 20 * k)


def toolbar_strips():
    """res/tb_<id>_<w>.bmp: image j of toolbar k is silver with an inset block of
    strip_colour(k, j); the small strips are 16 x 15 cells, the large ones 32 x 31."""
    os.makedirs(os.path.join(HERE, "res"), exist_ok=True)
    for k, (res_id, ids) in enumerate(TOOLBARS):
        images = [i for i in ids if i]
        for cx, cy in ((16, 15), (32, 31)):
            def pixel(x, y, k=k, cx=cx, cy=cy):
                j, cell_x = divmod(x, cx)
                inset = cx // 8
                if inset <= cell_x < cx - inset and inset <= y < cy - inset:
                    return strip_colour(k, j)
                return (192, 192, 192)
            write("res/tb_%d_%d.bmp" % (res_id, cx), bmp(cx * len(images), cy, 24, pixel))


def main():
    toolbar_strips()
    pal16 = lambda i: (i * 16, 255 - i * 16, (i * 40) % 256)
    pal256 = lambda i: (i, (i * 7) % 256, 255 - i)
    write("bmp/one_bit_9x3.bmp", bmp(9, 3, 1, lambda x, y: (x + 2 * y) % 2, lambda i: ((0, 0, 0), (255, 255, 255))[i]))
    write("bmp/four_bit_9x2.bmp", bmp(9, 2, 4, lambda x, y: (x + 2 * y) % 16, pal16))
    write("bmp/eight_bit_7x5.bmp", bmp(7, 5, 8, lambda x, y: (x * 31 + y * 17) % 256, pal256))
    write("bmp/rgb24_5x4.bmp", bmp(5, 4, 24, lambda x, y: (40 * x, 30 * y, 200)))
    grey = lambda x, y: ((15 * x) % 256,) * 3
    write("bmp/hostile_v4_header.bmp", bmp(4, 4, 24, grey, bi_size=108))
    write("bmp/hostile_rle8.bmp", bmp(4, 4, 8, lambda x, y: x, compression=1))
    write("bmp/hostile_truncated.bmp", bmp(16, 16, 24, grey, cut=200))
    write("bmp/hostile_offbits40.bmp", bmp(4, 4, 24, grey, off_bits=40))
    write("bmp/hostile_clrused100000.bmp", bmp(4, 4, 8, lambda x, y: x, clr_used=100000))
    huge = bmp(1, 1, 24, grey)
    huge = huge[:18] + struct.pack("<ii", 65536, 65536) + huge[26:]
    write("bmp/hostile_65536x65536.bmp", huge)

    subprocess.run(["convert", "-size", "48x32", "gradient:red-blue", "-quality", "90",
                    os.path.join(HERE, "jpeg/colour_48x32.jpg")], check=True)
    subprocess.run(["convert", "-size", "40x24", "gradient:white-black", "-colorspace", "Gray", "-type",
                    "Grayscale", "-quality", "90", os.path.join(HERE, "jpeg/grey_40x24.jpg")], check=True)
    with open(os.path.join(HERE, "jpeg/colour_48x32.jpg"), "rb") as f:
        colour = f.read()
    write("jpeg/hostile_truncated.jpg", colour[:len(colour) // 2])
    sof = colour.index(b"\xff\xc0")
    write("jpeg/hostile_65535x65535.jpg", colour[:sof + 5] + struct.pack(">HH", 65535, 65535) + colour[sof + 9:])
    # Within the codec's limits but past the readers' 64 megapixels.
    write("jpeg/hostile_10000x10000.jpg", colour[:sof + 5] + struct.pack(">HH", 10000, 10000) + colour[sof + 9:])
    # A Huffman table whose code counts promise more codes than the table has room for.
    dht = colour.index(b"\xff\xc4")
    broken = bytearray(colour)
    for i in range(16):
        broken[dht + 5 + i] = 0xFF
    write("jpeg/hostile_broken_huffman.jpg", bytes(broken))

    # Resources of the tab and splash tests: a 200 x 120 splash picture (white band over rows
    # 50..69, colour (20, 60 + y, 120 + x / 2) elsewhere), one larger than the 1280 x 1024
    # display, and the message pages' 16 x 16 tab icon.
    write("res/splash.bmp", bmp(200, 120, 24,
                                lambda x, y: (255, 255, 255) if 50 <= y < 70 else (20, 60 + y, 120 + x // 2)))
    write("res/splash_large.bmp", bmp(1400, 1100, 1, lambda x, y: (x // 100 + y // 100) % 2,
                                      lambda i: ((0, 0, 80), (240, 200, 0))[i]))
    write("res/page.ico", icon16())


def icon16():
    """A 32-bit 16 x 16 icon: a green square with a dark green border."""
    pixels = b""
    for y in range(15, -1, -1):
        for x in range(16):
            border = x in (0, 15) or y in (0, 15)
            b, g, r = (0, 60, 0) if border else (40, 190, 60)
            pixels += bytes((b, g, r, 255))
    mask = b"\0" * (4 * 16)
    dib = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0) + pixels + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(dib), 22) + dib


if __name__ == "__main__":
    main()
