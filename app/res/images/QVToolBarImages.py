#!/usr/bin/env python3
"""Writes the main window's toolbar button strips at build time (app/CMakeLists.txt).

Every button's picture is made from the 16 x 16 and 32 x 32 pictures of an installed icon
theme (the Tango theme by default): a base picture, and where one picture alone cannot say
what a command of the planner's own domain does, a second one at half size in its lower right
corner. The domain pictures that no theme has (Gantt charts, the load graph, the product
tree, the process flow, a data list, a single job bar, a star, a clock, a funnel, a tick, two crossing arrows, an
hourglass, a radar web) are drawn here as shapes in the theme's palette.

Each strip is a 24-bit bitmap: one 16 x 15 cell per button for the small toolbar resource and
one 32 x 31 cell for the large one. Pixels the picture does not cover hold the key colour
(192, 192, 192); the library takes a strip's top left pixel as its transparent colour and
draws disabled buttons as the silhouette of every other pixel, so no covered pixel may carry
the key colour.

python3 QVToolBarImages.py --theme DIR --out DIR --strip SMALL:LARGE:ID,ID,... [--strip ...]
writes DIR/tbSMALL.bmp and DIR/tbLARGE.bmp for each strip. Every command id must have a
picture below, and no two commands the same picture; otherwise the script fails.
"""
import argparse
import math
import os
import struct
import sys
import zlib

KEY = (192, 192, 192)
# Colour the half-covered edge pixels of a picture are blended with: the light face of the
# toolbars' gradient drawing style.
FACE = (240, 240, 236)

# Pictures of the commands: a base and an optional corner mark. "t:" names a picture of the
# theme, "g:" one drawn here.
PICTURES = {
    # The standard bar: the theme's own pictures of the file, edit and help commands.
    57601: ('t:document-open', None),                 # load from the database
    57603: ('t:document-save', None),                 # save to the database
    33190: ('t:media-floppy', 't:list-add'),          # make a temporary copy
    33191: ('t:media-floppy', 't:edit-undo'),         # restore the temporary copy
    57607: ('t:document-print', None),
    57609: ('t:document-print-preview', None),
    57643: ('t:edit-undo', None),
    57634: ('t:edit-copy', None),
    57635: ('t:edit-cut', None),
    57637: ('t:edit-paste', None),
    32775: ('t:edit-find', None),
    57664: ('t:help-browser', None),                  # about the program
    # Planning.
    32867: ('g:table', 't:list-add'),  # build the plan data
    32816: ('g:pile', None),                          # load stacking: over the capacity line
    32817: ('g:level', None),                         # levelling: under the capacity line
    32818: ('g:gantt', 't:emblem-important'),        # priority planning
    32819: ('g:gantt', 'g:star'),                     # optimiser: the best plan
    32868: ('t:package-x-generic', 't:list-add'),    # stock demand creation
    # Views and panes.
    32800: ('g:gantt', None),                         # resource Gantt chart
    32801: ('g:lots', None),                          # lot Gantt chart
    32809: ('g:loadbars', None),                      # resource load graph
    32810: ('g:bars', 't:package-x-generic'),        # stock graph
    32811: ('g:bars', 't:x-office-calendar'),        # due-date evaluation
    32812: ('g:bars', 't:appointment-new'),          # lead-time evaluation
    32813: ('g:bars', 'g:hourglass'),                # stay-time evaluation
    32814: ('g:bars', 't:system-users'),             # subcontract evaluation
    32815: ('g:radar', None),                         # evaluation radar chart
    33152: ('g:table', 't:accessories-calculator'),  # production quantities
    33156: ('g:table', 'g:swap'),     # stock data (receipts and issues)
    32799: ('g:tree', 't:accessories-text-editor'),  # product structure editor
    32782: ('t:x-office-calendar', 't:preferences-system'),  # calendar settings
    32784: ('t:document-properties', None),           # parameter view
    32770: ('t:document-properties', 'g:flow'),      # process parameter view
    # Gantt editing.
    32820: ('g:bar1', 't:emblem-readonly'),          # confirm
    32821: ('g:bar1', 't:edit-clear'),               # unconfirm
    9153: ('g:bar1', 'g:clock'),                      # confirm the time
    9154: ('g:bar1', 't:computer'),                   # confirm the resource
    9155: ('g:bar1', 't:package-x-generic'),        # confirm the quantity
    32824: ('g:gantt', 't:go-last'),                  # plan packed to the right
    32825: ('g:gantt', 't:go-first'),                 # plan packed to the left
    33189: ('g:gantt', 't:view-refresh'),             # reschedule
    32822: ('g:lots', 't:edit-select-all'),          # select the lot
    32878: ('g:lots', 'g:funnel'),                    # narrow to the lot
    32879: ('g:lots', 't:go-jump'),                   # show the job in the lot Gantt chart
    32883: ('g:gantt', 't:emblem-unreadable'),       # hide jobs above the resource amount
    # Product structure editing.
    32859: ('g:tree', 't:list-add'),                  # add a new finished item
    32826: ('t:document-new', None),
    32827: ('t:view-refresh', None),
    # Made-to-order.
    33200: ('t:x-office-document', 't:edit-copy'),   # duplicate the order
    33199: ('t:x-office-document', 't:edit-delete'), # delete the order
    33196: ('g:flow', 'g:swap'),                      # swap processes
    33197: ('g:flow', 't:list-add'),                  # insert a process
    33198: ('g:flow', 't:list-remove'),               # delete a process
    # Masters.
    32785: ('t:package-x-generic', None),             # items
    32793: ('g:flow', None),                          # processes
    32891: ('g:table', 'g:tree'),     # product structure table
    32788: ('t:computer', None),                      # resources
    32789: ('t:computer', 't:edit-find'),            # resource selection specs
    32792: ('t:package-x-generic', 't:computer'),    # item resource abilities
    32863: ('t:computer', 't:go-next'),              # next-resource constraints
    32787: ('t:text-x-generic', None),                # specs
    32786: ('t:folder', 't:text-x-generic'),         # name groups
    32790: ('t:preferences-system', None),            # set-ups
    32865: ('t:preferences-system', 't:text-x-generic'),  # set-up names
    32791: ('t:system-users', None),                  # subcontracts
    32794: ('t:x-office-address-book', None),         # customers
    32795: ('t:go-home', None),                       # delivery places
    32892: ('t:x-office-calendar', 'g:clock'),       # shift patterns
    32895: ('t:x-office-calendar', None),             # base calendar
    32896: ('t:x-office-calendar', 't:document-properties'),  # detailed calendar
    # Data.
    32796: ('t:x-office-document', None),             # orders
    32797: ('t:x-office-document', 'g:tick'),        # results
    32798: ('t:package-x-generic', 'g:swap'),        # receipts and issues
    33079: ('g:lots', 't:media-playback-start'),     # lot start constraints
    32864: ('t:package-x-generic', 't:package-x-generic'),  # batch production
    # Plan data lists.
    32802: ('g:table', 'g:lots'),     # lot data
    32803: ('g:table', 'g:gantt'),    # plan data
    32804: ('g:table', 'g:bar1'),     # assigned resource data
    32805: ('g:table', 't:package-x-generic'),  # item plan data
    32806: ('g:table', 't:computer'), # resource plan data
    33077: ('g:table', 't:emblem-symbolic-link'),  # stock allocations
    32807: ('g:table', 't:emblem-unreadable'),  # unassigned plan data
    33162: ('g:table', 't:dialog-warning'),  # reversed manufacturing times
    32808: ('g:table', 'g:clock'),    # late lots
    33083: ('g:table', 'g:flow'),     # process totals
    # Others.
    32869: ('g:gantt', 'g:clock'),                    # time-scale change
    33148: ('g:table', 't:document-save'),  # CSV save
}

# The theme's palette (light, middle, dark).
BUTTER = ((252, 233, 79), (237, 212, 0), (196, 160, 0))
ORANGE = ((252, 175, 62), (245, 121, 0), (206, 92, 0))
GREEN = ((138, 226, 52), (115, 210, 22), (78, 154, 6))
BLUE = ((114, 159, 207), (52, 101, 164), (32, 74, 135))
PLUM = ((173, 127, 168), (117, 80, 123), (92, 53, 102))
RED = ((239, 41, 41), (204, 0, 0), (164, 0, 0))
ALU = ((238, 238, 236), (211, 215, 207), (186, 189, 182), (136, 138, 133), (85, 87, 83), (46, 52, 54))
WHITE = (255, 255, 255)


# ---- PNG reading (8-bit, non-interlaced; grey, RGB, palette, grey+alpha, RGBA) ----------

def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s: not a PNG file' % path)
    pos, idat, palette, trns = 8, b'', None, None
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'tRNS':
            trns = body
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    if depth != 8 or interlace != 0 or ctype not in (0, 2, 3, 4, 6):
        raise ValueError('%s: unsupported PNG (depth %s, colour type %s, interlace %s)'
                         % (path, depth, ctype, interlace))
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        ftype, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif ftype != 0:
                raise ValueError('%s: bad filter %d' % (path, ftype))
        rows.append(line)
        prev = line
    img = new_image(width, height)
    for y, line in enumerate(rows):
        for x in range(width):
            v = line[x * channels:(x + 1) * channels]
            if ctype == 6:
                r, g, b, al = v
            elif ctype == 2:
                r, g, b = v
                al = 255
            elif ctype == 4:
                r = g = b = v[0]
                al = v[1]
            elif ctype == 0:
                r = g = b = v[0]
                al = 255
            else:
                r, g, b = palette[v[0]]
                al = trns[v[0]] if trns is not None and v[0] < len(trns) else 255
            img['px'][y][x] = (r / 255.0 * al / 255.0, g / 255.0 * al / 255.0, b / 255.0 * al / 255.0, al / 255.0)
    return img


# ---- Images: rows of premultiplied (r, g, b, a) in 0..1 --------------------------------------

def new_image(w, h):
    return {'w': w, 'h': h, 'px': [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]}


def over(dst, src, ox=0, oy=0):
    for y in range(src['h']):
        for x in range(src['w']):
            sr, sg, sb, sa = src['px'][y][x]
            if sa <= 0:
                continue
            tx, ty = x + ox, y + oy
            if 0 <= tx < dst['w'] and 0 <= ty < dst['h']:
                dr, dg, db, da = dst['px'][ty][tx]
                k = 1.0 - sa
                dst['px'][ty][tx] = (sr + dr * k, sg + dg * k, sb + db * k, sa + da * k)


def half(img):
    out = new_image(img['w'] // 2, img['h'] // 2)
    for y in range(out['h']):
        for x in range(out['w']):
            acc = [0.0] * 4
            for dy in range(2):
                for dx in range(2):
                    p = img['px'][2 * y + dy][2 * x + dx]
                    for i in range(4):
                        acc[i] += p[i] / 4.0
            out['px'][y][x] = tuple(acc)
    return out


def cut_halo(base, mark, ox, oy):
    """Clears the base around the mark's outline so the mark stands apart from it."""
    covered = set()
    for y in range(mark['h']):
        for x in range(mark['w']):
            if mark['px'][y][x][3] >= 0.5:
                covered.add((x + ox, y + oy))
    for (x, y) in list(covered):
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in covered and 0 <= p[0] < base['w'] and 0 <= p[1] < base['h']:
                    base['px'][p[1]][p[0]] = (0.0, 0.0, 0.0, 0.0)


# ---- Shapes drawn in the theme's palette ------------------------------------------------------
# Coordinates are in sixteenths of the picture; a picture of size n is drawn with 4 x 4 samples
# per pixel, so the shapes are the same at 16 and 32 pixels.

class Canvas:
    def __init__(self, size):
        self.img = new_image(size, size)
        self.s = size / 16.0

    def poly(self, pts, colour, alpha=1.0):
        s, n = self.s, len(pts)
        pts = [(x * s, y * s) for (x, y) in pts]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        x0, x1 = max(0, int(min(xs))), min(self.img['w'], int(math.ceil(max(xs))))
        y0, y1 = max(0, int(min(ys))), min(self.img['h'], int(math.ceil(max(ys))))
        src = new_image(self.img['w'], self.img['h'])
        r, g, b = (c / 255.0 for c in colour)
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        qx, qy = px + (sx + 0.5) / 4, py + (sy + 0.5) / 4
                        inside = False
                        j = n - 1
                        for i in range(n):
                            (xi, yi), (xj, yj) = pts[i], pts[j]
                            if (yi > qy) != (yj > qy) and qx < (xj - xi) * (qy - yi) / (yj - yi) + xi:
                                inside = not inside
                            j = i
                        hits += inside
                if hits:
                    a = alpha * hits / 16.0
                    src['px'][py][px] = (r * a, g * a, b * a, a)
        over(self.img, src)

    def rect(self, x0, y0, x1, y1, colour):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def box(self, x0, y0, x1, y1, fill, edge):
        """A filled rectangle with a one-sixteenth outline."""
        self.rect(x0, y0, x1, y1, edge)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def circle(self, cx, cy, r, colour, steps=24):
        self.poly([(cx + r * math.cos(2 * math.pi * k / steps), cy + r * math.sin(2 * math.pi * k / steps))
                   for k in range(steps)], colour)


def sheet(c):
    """The chart sheet under the Gantt pictures: a page with a time header and grid lines."""
    c.box(0.5, 0.5, 15.5, 15.5, WHITE, ALU[3])
    c.rect(1.5, 1.5, 14.5, 4, ALU[1])
    for x in (5.5, 10.5):
        c.rect(x, 4, x + 0.6, 14.5, ALU[1])


def bar(c, x0, y0, x1, y1, colours):
    c.box(x0, y0, x1, y1, colours[0], colours[2])


def draw_gantt(c):
    sheet(c)
    bar(c, 2, 5, 9, 8, BLUE)
    bar(c, 6, 8.5, 14, 11.5, GREEN)
    bar(c, 3, 12, 11, 15, ORANGE)


def draw_lots(c):
    sheet(c)
    bar(c, 2, 5, 7, 8, PLUM)
    bar(c, 6, 8.5, 11, 11.5, PLUM)
    bar(c, 10, 12, 14.5, 15, PLUM)


def draw_capacity(c):
    c.rect(0.5, 14.5, 15.5, 15.5, ALU[4])
    for x in range(0, 16, 3):
        c.rect(x, 6, x + 2, 7, RED[1])


def draw_pile(c):
    for k, col in enumerate((BLUE, GREEN, ORANGE, BUTTER)):
        bar(c, 2, 11.5 - 3.5 * k, 8, 14.5 - 3.5 * k, col)
    bar(c, 9, 11.5, 14, 14.5, BLUE)
    draw_capacity(c)


def draw_level(c):
    for k, col in enumerate((BLUE, GREEN, ORANGE)):
        bar(c, 1 + 5 * k, 11.5, 5.5 + 5 * k, 14.5, col)
        bar(c, 1 + 5 * k, 8, 5.5 + 5 * k, 11, BUTTER if k % 2 else PLUM)
    draw_capacity(c)


def draw_bars(c):
    c.rect(0.5, 0.5, 2, 15.5, ALU[4])
    c.rect(0.5, 14, 15.5, 15.5, ALU[4])
    for x0, top in ((3, 9), (7, 3), (11, 6)):
        bar(c, x0, top, x0 + 4, 14, BLUE)


def draw_loadbars(c):
    c.rect(0.5, 0.5, 2, 15.5, ALU[4])
    c.rect(0.5, 14, 15.5, 15.5, ALU[4])
    for x0, top, col in ((3, 9, GREEN), (7, 3, RED), (11, 7, GREEN)):
        bar(c, x0, top, x0 + 4, 14, col)
    for x in range(2, 16, 3):
        c.rect(x, 5, x + 2, 6, ALU[5])


def draw_radar(c):
    def ring(r):
        return [(8 + r * math.sin(2 * math.pi * k / 5), 8.5 - r * math.cos(2 * math.pi * k / 5)) for k in range(5)]
    c.poly(ring(7.5), ALU[3])
    c.poly(ring(6.5), WHITE)
    for (x, y) in ring(7):
        c.line(8, 8.5, x, y, 0.8, ALU[2])
    data = [(8 + r * math.sin(2 * math.pi * k / 5), 8.5 - r * math.cos(2 * math.pi * k / 5))
            for k, r in enumerate((6, 3.5, 5.5, 2.5, 4.5))]
    c.poly(data, PLUM[2])
    inner = [(8 + (x - 8) * 0.8, 8.5 + (y - 8.5) * 0.8) for (x, y) in data]
    c.poly(inner, PLUM[0])


def draw_tree(c):
    c.rect(7.5, 5, 8.5, 8, ALU[4])
    c.rect(3, 7.5, 13, 8.5, ALU[4])
    c.rect(2.5, 8, 3.5, 10, ALU[4])
    c.rect(12.5, 8, 13.5, 10, ALU[4])
    c.box(4.5, 0.5, 11.5, 5.5, ORANGE[0], ORANGE[2])
    c.box(0.5, 10, 6, 15, BLUE[0], BLUE[2])
    c.box(10, 10, 15.5, 15, BLUE[0], BLUE[2])


def draw_flow(c):
    for k in range(3):
        c.box(5 * k, 1 + 5 * k, 6 + 5 * k, 6 + 5 * k, GREEN[0], GREEN[2])
    for k in range(2):
        x, y = 2.5 + 5 * k, 6 + 5 * k
        c.rect(x, y, x + 1, y + 2.5, ALU[5])
        c.rect(x, y + 2, x + 3, y + 3, ALU[5])


def draw_table(c):
    """A list of plan or master data: a sheet of rows and columns under a header."""
    c.box(1, 0, 15, 16, WHITE, ALU[3])
    c.rect(2, 1, 14, 4, BLUE[0])
    for y in (6, 9, 12):
        c.rect(2, y, 14, y + 1, ALU[1])
    c.rect(6, 4, 7, 15, ALU[1])


def draw_star(c):
    pts = []
    for k in range(10):
        r = 7.8 if k % 2 == 0 else 3.4
        a = math.pi * k / 5
        pts.append((8 + r * math.sin(a), 8.6 - r * math.cos(a)))
    c.poly(pts, BUTTER[2])
    c.poly([(8 + (x - 8) * 0.72, 8.6 + (y - 8.6) * 0.72) for (x, y) in pts], BUTTER[0])


def draw_bar1(c):
    c.rect(0.5, 13.5, 15.5, 14.5, ALU[3])
    bar(c, 1, 4, 15, 11, BLUE)
    c.rect(2, 5, 14, 6.5, (180, 205, 232))


def draw_clock(c):
    c.circle(8, 8, 7.5, ALU[4])
    c.circle(8, 8, 6.3, WHITE)
    for k in range(12):
        a = 2 * math.pi * k / 12
        c.line(8 + 5.2 * math.cos(a), 8 + 5.2 * math.sin(a), 8 + 6 * math.cos(a), 8 + 6 * math.sin(a), 0.8, ALU[3])
    c.line(8, 8, 8, 3, 1.4, ALU[5])
    c.line(8, 8, 11.5, 9.5, 1.4, RED[1])


def draw_funnel(c):
    c.poly([(0.5, 1), (15.5, 1), (9.5, 8), (9.5, 15), (6.5, 13.5), (6.5, 8)], BLUE[2])
    c.poly([(2.5, 2.2), (13.5, 2.2), (8.3, 8.2), (8.3, 13.2), (7.7, 12.9), (7.7, 8.2)], BLUE[0])


def draw_tick(c):
    c.poly([(0.5, 8), (4, 5), (7, 9), (13, 1), (15.5, 4), (7, 15)], GREEN[2])
    c.poly([(2.3, 8.1), (4.1, 6.6), (7.1, 10.6), (13, 2.8), (14.2, 4.1), (7, 13.3)], GREEN[0])


def draw_swap(c):
    def arrow(y, right, col):
        if right:
            pts = [(0.5, y - 1.5), (9.5, y - 1.5), (9.5, y - 4), (15.5, y), (9.5, y + 4), (9.5, y + 1.5), (0.5, y + 1.5)]
        else:
            pts = [(15.5, y - 1.5), (6.5, y - 1.5), (6.5, y - 4), (0.5, y), (6.5, y + 4), (6.5, y + 1.5), (15.5, y + 1.5)]
        c.poly(pts, col[2])
        inner = [(8 + (x - 8) * 0.82, y + (yy - y) * 0.6) for (x, yy) in pts]
        c.poly(inner, col[0])
    arrow(4.5, True, GREEN)
    arrow(11.5, False, ORANGE)


def draw_hourglass(c):
    c.rect(2, 0.5, 14, 2.5, ORANGE[2])
    c.rect(2, 13.5, 14, 15.5, ORANGE[2])
    c.poly([(3, 2.5), (13, 2.5), (8.8, 8), (13, 13.5), (3, 13.5), (7.2, 8)], ALU[4])
    c.poly([(4.5, 3.3), (11.5, 3.3), (8, 7.6), (11.8, 12.8), (4.2, 12.8), (8, 7.6)], WHITE)
    c.poly([(6, 5), (10, 5), (8, 7.5)], BUTTER[1])
    c.poly([(8, 9), (11, 12.8), (5, 12.8)], BUTTER[1])


DRAWN = {'gantt': draw_gantt, 'lots': draw_lots, 'pile': draw_pile, 'level': draw_level,
         'bars': draw_bars, 'loadbars': draw_loadbars, 'radar': draw_radar, 'tree': draw_tree,
         'flow': draw_flow, 'bar1': draw_bar1, 'clock': draw_clock, 'funnel': draw_funnel,
         'tick': draw_tick, 'swap': draw_swap, 'hourglass': draw_hourglass, 'table': draw_table,
         'star': draw_star}


# ---- Pictures ---------------------------------------------------------------------------------

class Pictures:
    def __init__(self, theme):
        self.theme = theme
        self.cache = {}

    def theme_file(self, name, size):
        folder = os.path.join(self.theme, '%dx%d' % (size, size))
        for sub in sorted(os.listdir(folder)):
            path = os.path.join(folder, sub, name + '.png')
            if os.path.exists(path):
                return path
        raise FileNotFoundError('the icon theme %s has no %dx%d picture "%s"' % (self.theme, size, size, name))

    def source(self, ref, size):
        key = (ref, size)
        if key not in self.cache:
            kind, name = ref.split(':', 1)
            if kind == 't':
                img = read_png(self.theme_file(name, size))
                if img['w'] != size or img['h'] != size:
                    raise ValueError('%s: %dx%d, not %dx%d' % (name, img['w'], img['h'], size, size))
            else:
                c = Canvas(size)
                DRAWN[name](c)
                img = c.img
            self.cache[key] = img
        return self.cache[key]

    def button(self, cmd, size):
        """The command's picture, size x (size - 1): the square picture less its top row when
        that row is empty, else less its bottom row."""
        base_ref, mark_ref = PICTURES[cmd]
        img = new_image(size, size)
        over(img, self.source(base_ref, size))
        if mark_ref:
            mark = half(self.source(mark_ref, size))
            at = size - mark['w']
            cut_halo(img, mark, at, at)
            over(img, mark, at, at)
        top_empty = all(p[3] < 0.5 for p in img['px'][0])
        rows = img['px'][1:] if top_empty else img['px'][:-1]
        return [[flatten(p) for p in row] for row in rows]


def flatten(p):
    r, g, b, a = p
    if a < 0.5:
        return KEY
    rgb = tuple(int(round(min(1.0, v + f / 255.0 * (1.0 - a)) * 255)) for v, f in zip((r, g, b), FACE))
    return (192, 192, 193) if rgb == KEY else rgb


def write_bmp(path, cells, cw, ch):
    width, height = cw * len(cells), ch
    # The library takes the strip's top left pixel as its transparent colour.
    cells[0][0][0] = KEY
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for cell in cells:
            for (r, g, b) in cell[y]:
                line += bytes((b, g, r))
        data += line + b'\0' * (stride - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(header + info + bytes(data))
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--theme', required=True, help='the icon theme folder (with 16x16 and 32x32)')
    ap.add_argument('--out', required=True, help='folder of the written strips')
    ap.add_argument('--strip', action='append', default=[], help='SMALL:LARGE:ID,ID,...')
    args = ap.parse_args(argv)
    strips = []
    for spec in args.strip:
        small, large, ids = spec.split(':')
        strips.append((int(small), int(large), [int(i) for i in ids.split(',') if i and i != '0']))
    ids = sorted({i for s in strips for i in s[2]})
    missing = [i for i in ids if i not in PICTURES]
    if missing:
        sys.exit('QVToolBarImages: no picture for the commands %s' % missing)
    seen = {}
    for i in ids:
        if PICTURES[i] in seen:
            sys.exit('QVToolBarImages: the commands %d and %d have the same picture' % (seen[PICTURES[i]], i))
        seen[PICTURES[i]] = i
    pics = Pictures(args.theme)
    os.makedirs(args.out, exist_ok=True)
    for small, large, strip_ids in strips:
        write_bmp(os.path.join(args.out, 'tb%d.bmp' % small), [pics.button(i, 16) for i in strip_ids], 16, 15)
        write_bmp(os.path.join(args.out, 'tb%d.bmp' % large), [pics.button(i, 32) for i in strip_ids], 32, 31)


if __name__ == '__main__':
    main(sys.argv[1:])
