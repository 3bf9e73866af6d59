#!/usr/bin/env python3
"""Draws Vorlix's pictures from geometric shapes and writes them into the tree.

  app/res/vorlix.ico    application icon: a sheet of paper with a blue fingerprint,
                        16, 20, 24, 32, 40, 48 and 64 px (the small and large icons at 100 %,
                        125 %, 150 % and 200 %), 32-bit BGRA with straight alpha plus AND masks
  app/res/toolbar-N.bmp tool bar strips for N = 32, 40, 48 and 64: 4N x N, 32-bit BI_RGB,
                        straight alpha, bottom-up rows; four N x N images: information sign,
                        floppy disk, open folder, two sheets of paper; fully transparent pixels
                        are white so that a white colour key works too
  app/res/marks-N.bmp   the list's verdict marks for N = 12, 15, 18 and 24: 3N x N, in the
                        tool bar strips' format; three N x N images: a check (match), a cross
                        (differs or unreadable), a bar (not found), each a dark disc with a
                        white sign in a white ring, so it reads on a light and a dark ground
  docs/art-preview.png  every picture at real size, and the 48, 32 and 16 px icons, the 32 px
                        tool bar images and the 24 px marks enlarged, on a light and a dark
                        ground

Re-run from the repository root:  python3 tools/make-art.py
Verify the committed files:       python3 tools/make-art.py --check
Only the Python 3 standard library is used. Each shape is a signed distance function; pixels on
an edge are supersampled 8 x 8, so the output is antialiased and the same on every run. A size
without a design of its own is the nearest design's shapes scaled before they are drawn, so every
size is drawn at its own pixels, never stretched from another image.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUPERSAMPLE = 8
# A pixel's samples lie within this distance of its centre; every shape function changes no
# faster than the true distance, so a centre value beyond it means the pixel is all in or all out.
HALF_DIAGONAL = math.sqrt(0.5) + 1e-9


# ---------------------------------------------------------------- shapes (negative inside)

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def line(ax, ay, bx, by, w):
    """A stroke of width w from a to b with round caps."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def d(x, y):
        px, py = x - ax, y - ay
        t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
        return math.hypot(px - t * dx, py - t * dy) - w / 2
    return d


def polygon(pts):
    n = len(pts)

    def d(x, y):
        best = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            ex, ey = pts[j][0] - vix, pts[j][1] - viy
            wx, wy = x - vix, y - viy
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            c1, c2, c3 = y >= viy, y < pts[j][1], ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    return d


def scaled(layers, factor):
    """The layers drawn `factor` times as large: shapes and paints read at the design's size."""
    if factor == 1:
        return layers
    k = 1 / factor

    def shape(f):
        return lambda x, y: f(x * k, y * k) * factor

    def paint(p):
        return (lambda x, y: p(x * k, y * k)) if callable(p) else p
    return [(shape(f), paint(p)) for f, p in layers]


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(f, by):
    """Offsets the outline outwards (negative: inwards)."""
    return lambda x, y: f(x, y) - by


def outline(f, w):
    """A stroke of width w centred on the outline."""
    return lambda x, y: abs(f(x, y)) - w / 2


# ---------------------------------------------------------------- paints and rendering

def rgb(hexcode):
    v = int(hexcode.lstrip("#"), 16)
    return (v >> 16 & 255, v >> 8 & 255, v & 255, 1.0)


def gradient(x0, y0, c0, x1, y1, c1):
    """A linear blend from c0 at (x0, y0) to c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def paint(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return paint


def render(size, layers):
    """Paints (shape, paint) layers in order; returns rows of straight RGBA bytes."""
    w, h = size
    offsets = [(i + 0.5) / SUPERSAMPLE - 0.5 for i in range(SUPERSAMPLE)]
    samples = [(ox, oy) for oy in offsets for ox in offsets]
    acc = [[[0.0, 0.0, 0.0, 0.0] for _ in range(w)] for _ in range(h)]  # premultiplied
    for shape, paint in layers:
        for py in range(h):
            row = acc[py]
            cy = py + 0.5
            for px in range(w):
                cx = px + 0.5
                dist = shape(cx, cy)
                if dist >= HALF_DIAGONAL:
                    continue
                if dist <= -HALF_DIAGONAL:
                    cover = 1.0
                else:
                    inside = sum(1 for ox, oy in samples if shape(cx + ox, cy + oy) < 0)
                    if not inside:
                        continue
                    cover = inside / len(samples)
                r, g, b, a = paint(cx, cy) if callable(paint) else paint
                a *= cover
                p = row[px]
                keep = 1.0 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep
    out = []
    for row in acc:
        line_out = []
        for r, g, b, a in row:
            alpha = int(round(a * 255))
            if alpha == 0:
                line_out.append((0, 0, 0, 0))
            else:
                line_out.append(tuple(min(255, int(round(c / a))) for c in (r, g, b)) + (alpha,))
        out.append(line_out)
    return out


# ---------------------------------------------------------------- the application icon

SHEET_EDGE = rgb("#5d6878")
SHEET_TOP = rgb("#ffffff")
SHEET_BOTTOM = rgb("#e6ebf2")
FOLD = rgb("#cfd7e2")
PRINT_TOP = rgb("#3f8ae6")
PRINT_BOTTOM = rgb("#1b4fa0")


def loops(x, top, bottom, radii):
    """Nested stadiums around the vertical line from (x, top) to (x, bottom)."""
    return [(x - r, top - r, x + r, bottom + r, r) for r in radii]


# Per size, in pixels: the sheet's box and fold; the ridges as rounded boxes whose outlines are
# stroked; a filled core; the strokes cut out of the ridges. Straight ridge edges fall on pixel
# edges, so the small sizes stay crisp.
ICON_GEOMETRY = {
    48: dict(sheet=(6, 1, 42, 47), fold=10, ridges=loops(24, 19, 29, (2, 6, 10, 14)), stroke=2,
             core=None, cuts=[line(29, 32, 40, 44, 2.5), line(18, 14, 10, 6, 2.5),
                              line(22, 36, 22, 40, 2)]),
    32: dict(sheet=(5, 1, 27, 31), fold=6, ridges=loops(16, 13, 19, (2, 5, 8)), stroke=2,
             core=None, cuts=[line(19, 21, 26, 28, 1.6), line(12, 9, 6, 3, 1.6)]),
    16: dict(sheet=(1, 0, 15, 16), fold=3, ridges=[(3.5, 3.5, 12.5, 13.5, 3.5),
                                                    (5.5, 5.5, 10.5, 11.5, 2.5)], stroke=1,
             core=box(7, 7, 9, 10, 1), cuts=[box(9, 13, 11, 14), box(3, 6, 4, 8)]),
}


def fingerprint(g):
    """Nested loops like the ridges of a fingertip whorl, broken in a few places."""
    parts = [outline(box(*b), g["stroke"]) for b in g["ridges"]]
    if g["core"]:
        parts.append(g["core"])
    return minus(union(*parts), union(*g["cuts"]))


ICON_SIZES = (16, 20, 24, 32, 40, 48, 64)
# The design each size is drawn from: its own, else a smaller one scaled up.
ICON_DESIGN = {16: 16, 20: 16, 24: 16, 32: 32, 40: 32, 48: 48, 64: 48}


def icon(size):
    design = ICON_DESIGN[size]
    return render((size, size), scaled(icon_layers(design), size / design))


def icon_layers(size):
    g = ICON_GEOMETRY[size]
    x0, y0, x1, y1 = g["sheet"]
    f = g["fold"]
    sheet = polygon([(x0, y0), (x1 - f, y0), (x1, y0 + f), (x1, y1), (x0, y1)])
    fold = polygon([(x1 - f, y0), (x1 - f, y0 + f), (x1, y0 + f)])
    inner = grow(sheet, -1)
    # the ridges stay on the sheet and a pixel away from the fold
    ridges = intersect(fingerprint(g), minus(inner, grow(fold, 1)))
    return [
        (sheet, SHEET_EDGE),
        (inner, gradient(0, y0, SHEET_TOP, 0, y1, SHEET_BOTTOM)),
        (fold, SHEET_EDGE),
        (grow(fold, -1), FOLD),
        (ridges, gradient(0, y0, PRINT_TOP, 0, y1, PRINT_BOTTOM)),
    ]


# ---------------------------------------------------------------- the tool bar images

def info_sign():
    disc_out = disc(16, 16, 15)
    return [
        (disc_out, rgb("#1a4c96")),
        (grow(disc_out, -1), gradient(0, 2, rgb("#74b6f7"), 0, 30, rgb("#2366c6"))),
        (disc(16, 8.5, 2.5), rgb("#fdfdfd")),
        (union(box(13, 13, 18, 23, 0.8),            # stem
               box(12, 13, 15, 15, 0.5),            # top serif
               box(11.5, 22, 20.5, 25, 0.8)),       # foot
         rgb("#fdfdfd")),
    ]


def floppy():
    body = polygon([(3, 3), (25, 3), (29, 7), (29, 29), (3, 29)])
    shutter = box(9, 3, 23, 13)
    label = box(7, 17, 25, 29)
    text = rgb("#7d93b3")
    return [
        (body, rgb("#17223a")),
        (grow(body, -1), gradient(0, 4, rgb("#4f73b8"), 0, 28, rgb("#2b4680"))),
        (shutter, rgb("#5c6675")),
        (grow(shutter, -1), gradient(9, 0, rgb("#e8ecf1"), 23, 0, rgb("#aeb8c6"))),
        (box(18, 5, 21, 11), rgb("#3a4350")),
        (label, rgb("#17223a")),
        (grow(label, -1), rgb("#f7f8fa")),
        (box(10, 20, 22, 21), text),
        (box(10, 23, 22, 24), text),
        (box(10, 26, 18, 27), text),
    ]


def folder():
    back = union(box(3, 5, 13, 10, 1.5), box(3, 8, 27, 27, 1))
    paper = box(7, 10, 25, 24)
    front = polygon([(4, 26), (25, 26), (30, 15), (9, 15)])
    edge = rgb("#9a6a14")
    return [
        (back, edge),
        (grow(back, -1), gradient(0, 6, rgb("#e6b550"), 0, 26, rgb("#c98e22"))),
        (paper, rgb("#8a8f99")),
        (grow(paper, -1), rgb("#fbfbfb")),
        (box(9, 12, 21, 13), rgb("#a9b7cc")),
        (grow(front, 1), edge),
        (front, gradient(0, 15, rgb("#ffe08a"), 0, 26, rgb("#f2b940"))),
    ]


def sheets():
    def sheet(x0, y0, x1, y1, f):
        body = polygon([(x0, y0), (x1 - f, y0), (x1, y0 + f), (x1, y1), (x0, y1)])
        fold = polygon([(x1 - f, y0), (x1 - f, y0 + f), (x1, y0 + f)])
        edge = rgb("#606b7b")
        layers = [
            (body, edge),
            (grow(body, -1), gradient(0, y0, rgb("#fdfdfd"), 0, y1, rgb("#e3e8ef"))),
            (fold, edge),
            (grow(fold, -1), rgb("#ccd4df")),
        ]
        lines = rgb("#8ea4c4")
        for k, yy in enumerate(range(y0 + f + 3, y1 - 3, 3)):
            right = x1 - 3 if k % 3 != 2 else x1 - 7
            layers.append((box(x0 + 3, yy, right, yy + 1), lines))
        return layers
    return sheet(3, 2, 21, 24, 5) + sheet(11, 8, 29, 30, 5)


TOOLBAR = (info_sign, floppy, folder, sheets)
# Drawn at 32 px; the tool bar at 125 %, 150 % and 200 % takes the larger ones.
TOOLBAR_SIZES = (32, 40, 48, 64)


def toolbar_strip(size):
    tiles = [render((size, size), scaled(f(), size / 32)) for f in TOOLBAR]
    return [sum((t[y] for t in tiles), []) for y in range(size)]


# ---------------------------------------------------------------- the verdict marks

MARK_RING = rgb("#ffffff")
MARK_SIGN = rgb("#ffffff")


def mark(ground, sign):
    """A dark disc in a white ring, with a white sign: drawn at 12 px."""
    return [(disc(6, 6, 6), MARK_RING), (disc(6, 6, 5), ground), (sign, MARK_SIGN)]


def check_mark():
    return mark(rgb("#1c7a33"), union(line(3.3, 6.3, 5.1, 8.1, 1.6), line(5.1, 8.1, 8.8, 4.2, 1.6)))


def cross_mark():
    return mark(rgb("#c0262c"), union(line(4.1, 4.1, 7.9, 7.9, 1.6), line(7.9, 4.1, 4.1, 7.9, 1.6)))


def missing_mark():
    return mark(rgb("#5f6368"), line(3.6, 6, 8.4, 6, 1.8))


# In the order of their state image indices, 1 to 3.
MARKS = (check_mark, cross_mark, missing_mark)
# Drawn at 12 px, the size at 96 DPI; 125 %, 150 % and 200 % take the larger ones.
MARK_SIZES = (12, 15, 18, 24)


def mark_strip(size):
    tiles = [render((size, size), scaled(f(), size / 12)) for f in MARKS]
    return [sum((t[y] for t in tiles), []) for y in range(size)]


# ---------------------------------------------------------------- file formats

def bgra_rows_bottom_up(img, key=None):
    """Pixel bytes, last row first; clear pixels get the colour key (black without one)."""
    data = bytearray()
    for row in reversed(img):
        for r, g, b, a in row:
            if a == 0:
                r, g, b = key or (0, 0, 0)
            elif (r, g, b) == key:
                # a visible pixel must never match the key colour of the clear ones
                r, g, b = (c ^ 1 for c in (r, g, b))
            data += bytes((b, g, r, a))
    return bytes(data)


def dib_header(w, h, image_size):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, image_size, 0, 0, 0, 0)


def ico_bytes(images):
    """A 32-bit icon; each entry has its AND mask (set where the pixel is fully transparent)."""
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for img in images:
        n = len(img)
        xor = bgra_rows_bottom_up(img)
        stride = (n + 31) // 32 * 4
        mask = bytearray()
        for row in reversed(img):
            bits = bytearray(stride)
            for x, px in enumerate(row):
                if px[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        blob = dib_header(n, 2 * n, len(xor) + len(mask)) + xor + bytes(mask)
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + entries + blobs


def bmp_bytes(img):
    """A 32-bit BI_RGB bitmap with straight alpha; clear pixels are white for a colour key."""
    pixels = bgra_rows_bottom_up(img, key=(255, 255, 255))
    info = dib_header(len(img[0]), len(img), len(pixels))
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def png_bytes(img):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    ihdr = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_pixels(data):
    """Reads back the unfiltered RGBA PNG that png_bytes writes."""
    w, h = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] == b"IDAT":
            idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    return w, h, zlib.decompress(idat)


# ---------------------------------------------------------------- the preview sheet

def blank(w, h, colour):
    return [[tuple(colour) for _ in range(w)] for _ in range(h)]


def place(canvas, img, x, y, scale=1):
    for sy, row in enumerate(img):
        for sx, (r, g, b, a) in enumerate(row):
            if a == 0:
                continue
            t = a / 255
            for yy in range(y + sy * scale, y + (sy + 1) * scale):
                out = canvas[yy]
                for xx in range(x + sx * scale, x + (sx + 1) * scale):
                    br, bg, bb, ba = out[xx]
                    out[xx] = (int(round(r * t + br * (1 - t))), int(round(g * t + bg * (1 - t))),
                               int(round(b * t + bb * (1 - t))), 255)


def crop(img, x0, x1):
    return [row[x0:x1] for row in img]


def preview(icons, strips, marks):
    """Every picture at real size, then the 48, 32 and 16 px icons, the 32 px tiles and the
    24 px marks enlarged."""
    scale, pad = 4, 16
    big = [img for img in icons if len(img) in (48, 32, 16)][::-1]
    strip = strips[0]
    tiles = [crop(strip, 32 * i, 32 * i + 32) for i in range(4)]
    big_marks = [crop(marks[-1], 24 * i, 24 * i + 24) for i in range(len(MARKS))]
    real_w = pad + sum(len(i) + pad for i in icons)
    real_w = max(real_w, pad + max(len(s[0]) for s in strips) + pad)
    real_w = max(real_w, pad + sum(len(m[0]) + pad for m in marks))
    band_w = max(real_w, pad + sum(scale * len(i) + pad for i in big),
                 pad + 4 * (scale * 32 + pad))
    real_h = pad + 64 + pad + sum(len(s) + pad for s in strips) + len(marks[-1]) + pad
    band_h = real_h + 48 * scale + pad + 32 * scale + pad + 24 * scale + pad
    canvas = blank(band_w, 2 * band_h, (0, 0, 0, 255))
    for band, ground in enumerate(((240, 240, 240, 255), (32, 34, 38, 255))):
        top = band * band_h
        for y in range(top, top + band_h):
            canvas[y] = [ground] * band_w
        # real size: the icons on one line, then each tool bar strip
        x = pad
        for img in icons:
            place(canvas, img, x, top + pad + 64 - len(img))
            x += len(img) + pad
        y = top + pad + 64 + pad
        for s in strips:
            place(canvas, s, pad, y)
            y += len(s) + pad
        x = pad
        for m in marks:
            place(canvas, m, x, y)
            x += len(m[0]) + pad
        # enlarged
        x = pad
        for img in big:
            place(canvas, img, x, top + real_h, scale)
            x += scale * len(img) + pad
        for i, tile in enumerate(tiles):
            place(canvas, tile, pad + i * (scale * 32 + pad), top + real_h + 48 * scale + pad,
                  scale)
        for i, m in enumerate(big_marks):
            place(canvas, m, pad + i * (scale * 24 + pad),
                  top + real_h + 48 * scale + pad + 32 * scale + pad, scale)
    return canvas


# ---------------------------------------------------------------- main

def build():
    icons = [icon(n) for n in ICON_SIZES]
    strips = [toolbar_strip(n) for n in TOOLBAR_SIZES]
    marks = [mark_strip(n) for n in MARK_SIZES]
    outputs = {"app/res/vorlix.ico": ico_bytes(icons[::-1])}
    for n, strip in zip(TOOLBAR_SIZES, strips):
        outputs["app/res/toolbar-%d.bmp" % n] = bmp_bytes(strip)
    for n, strip in zip(MARK_SIZES, marks):
        outputs["app/res/marks-%d.bmp" % n] = bmp_bytes(strip)
    outputs["docs/art-preview.png"] = png_bytes(preview(icons, strips, marks))
    return outputs


def main(argv):
    outputs = build()
    if "--check" in argv:
        stale = []
        for name, data in outputs.items():
            path = os.path.join(ROOT, name)
            old = open(path, "rb").read() if os.path.exists(path) else b""
            # zlib may pack the same pixels differently elsewhere, so PNGs compare by pixels
            same = (png_pixels(old) == png_pixels(data) if name.endswith(".png") and old
                    else old == data)
            if not same:
                stale.append(name)
        for name in stale:
            print("out of date:", name)
        return 1 if stale else 0
    for name, data in outputs.items():
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", name, len(data), "bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
