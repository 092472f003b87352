#!/usr/bin/env python3
"""Draws every picture of the Velmora demo disc into ../Contents.

Standard library only and deterministic: the same run gives the same bytes. The pictures are
Windows bitmaps of the period: 24-bit, uncompressed, bottom-up; the background tile is an 8-bit
bitmap with a colour table. Picture items are drawn on their transparent colour (the colour of
the bottom-left pixel), with the edges blended into the page colour so that nothing frays.

    python3 tools/make_pictures.py
"""

import math
import os
import struct

DISC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENTS = os.path.join(DISC, "Contents")

# Colours shared with make_pages.py: the page colour and its faint pattern.
PAGE = (246, 248, 252)
PAGE_LINE = (233, 238, 248)
PAGE_DOT = (222, 229, 244)
KEY = (255, 0, 255)  # transparent colour of every picture item and tool button
STRIP = (255, 255, 255)  # the top bar's strip behind tool buttons is white

CARD_W, CARD_H = 112, 84  # picture items: a card with a margin for its shadow or glow
PHOTO_W, PHOTO_H = 128, 96  # the gallery's photographs, in a white mount with the same margin
MARGIN = 4


# ---------------------------------------------------------------------------------------------
# A small anti-aliased painter over signed distance functions (negative inside, in pixels).


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


class Canvas:
    """RGBA floats; paint with coverage from a distance function, then flatten."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.c = [[0.0, 0.0, 0.0] for _ in range(w * h)]
        self.a = [0.0] * (w * h)

    def blend(self, i, col, a):
        if a <= 0.0:
            return
        da = self.a[i]
        oa = a + da * (1 - a)
        c = self.c[i]
        k = da * (1 - a)
        self.c[i] = [(col[j] * a + c[j] * k) / oa for j in range(3)]
        self.a[i] = oa

    def fill(self, sdf, paint, alpha=1.0, blur=0.0, box=None):
        """Covers where sdf < 0; blur > 0 gives a soft edge of that width (shadows, glows)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        const = paint if isinstance(paint, tuple) else None
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                px = x + 0.5
                d = sdf(px, py)
                if blur > 0:
                    cov = 1.0 - smoothstep(-blur, blur, d)
                else:
                    cov = clamp(0.5 - d)
                if cov <= 0.0:
                    continue
                self.blend(y * self.w + x, const or paint(px, py), cov * alpha)

    def flatten(self, under, key=None, threshold=0.0):
        """Pixels over `under`; pixels barely covered become the transparent colour `key`."""
        out = []
        for i in range(self.w * self.h):
            a = self.a[i]
            if key is not None and a <= threshold:
                out.append(key)
            else:
                out.append(tuple(int(round(clamp(mix(under, self.c[i], a)[j], 0, 255))) for j in range(3)))
        return out


# Distance functions. Each returns f(x, y) -> signed distance in pixels.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    m = min(rx, ry)

    def f(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        return (math.hypot(u / rx, v / ry) - 1.0) * m

    return f


def rbox(x0, y0, x1, y1, r):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return f


def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else clamp(((x - ax) * dx + (y - ay) * dy) / l2)
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, w):
    """A polyline with round caps and joins, w wide."""
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]
    hw = w / 2

    def f(x, y):
        return min(seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - hw

    return f


def poly(points):
    n = len(points)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            d = min(d, seg_dist(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d

    return f


def arc(cx, cy, r, w, a0, a1, steps=24):
    pts = [
        (
            cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)),
        )
        for i in range(steps + 1)
    ]
    return stroke(pts, w)


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def inter(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def moved(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


# ---------------------------------------------------------------------------------------------
# Windows bitmap files.


def write_bmp24(path, w, h, pixels):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):  # bottom-up
        line = bytearray()
        for x in range(w):
            r, g, b = pixels[y * w + x]
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    filehdr = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    save(path, filehdr + header + bytes(data))


def write_bmp8(path, w, h, indices, palette):
    row = (w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytes(indices[y * w : (y + 1) * w])
        data += line + b"\0" * (row - w)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(data), 3780, 3780, len(palette), len(palette))
    offset = 14 + 40 + len(table)
    filehdr = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    save(path, filehdr + header + table + bytes(data))


def save(path, data):
    full = os.path.join(CONTENTS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------------------------
# Stroke letters for small badges, on a grid 6 units high.

LETTERS = {
    "P": [[(0, 6), (0, 0), (2.4, 0), (3.6, 0.9), (3.6, 2.1), (2.4, 3), (0, 3)]],
    "L": [[(0, 0), (0, 6), (3.4, 6)]],
    "E": [[(3.4, 0), (0, 0), (0, 6), (3.4, 6)], [(0, 3), (2.8, 3)]],
    "N": [[(0, 6), (0, 0), (3.6, 6), (3.6, 0)]],
    "D": [[(0, 0), (0, 6), (2.0, 6), (3.6, 4.6), (3.6, 1.4), (2.0, 0), (0, 0)]],
    "R": [[(0, 6), (0, 0), (2.4, 0), (3.6, 0.9), (3.6, 2.1), (2.4, 3), (0, 3)], [(2.0, 3), (3.7, 6)]],
    "U": [[(0, 0), (0, 4.4), (0.9, 6), (2.7, 6), (3.6, 4.4), (3.6, 0)]],
    "W": [[(0, 0), (1.0, 6), (2.2, 1.6), (3.4, 6), (4.4, 0)]],
}
ADVANCE = {"W": 5.6}
GLYPH_WIDTH = {"W": 4.4, "R": 3.7}


def text_sdf(text, x, y, height, w):
    """Capital letters drawn with strokes; (x, y) is the top-left corner."""
    s = height / 6.0
    parts = []
    for ch in text:
        for line in LETTERS[ch]:
            parts.append(stroke([(x + px * s, y + py * s) for px, py in line], w))
        x += ADVANCE.get(ch, 5.0) * s
    return union(*parts)


def text_width(text, height):
    s = height / 6.0
    return (sum(ADVANCE.get(ch, 5.0) for ch in text[:-1]) + GLYPH_WIDTH.get(text[-1], 3.6)) * s


# ---------------------------------------------------------------------------------------------
# Glyphs of the picture items: white shapes centred on (cx, cy), given as distance functions.
# Details cut out of the white are returned separately and drawn in the card's colour.


def glyph_book(cx, cy):
    left = poly(
        [
            (cx - 27, cy - 15),
            (cx - 14, cy - 18),
            (cx - 2, cy - 14),
            (cx - 2, cy + 18),
            (cx - 14, cy + 14),
            (cx - 27, cy + 17),
        ]
    )
    right = poly(
        [
            (cx + 27, cy - 15),
            (cx + 14, cy - 18),
            (cx + 2, cy - 14),
            (cx + 2, cy + 18),
            (cx + 14, cy + 14),
            (cx + 27, cy + 17),
        ]
    )
    cover = poly(
        [
            (cx - 30, cy - 11),
            (cx - 30, cy + 21),
            (cx - 2, cy + 22),
            (cx + 2, cy + 22),
            (cx + 30, cy + 21),
            (cx + 30, cy - 11),
        ]
    )
    lines = []
    for i in range(5):
        dy = -8 + i * 5.5
        lines.append(stroke([(cx - 22, cy + dy - 2.2), (cx - 15, cy + dy - 2.9), (cx - 7, cy + dy - 1.6)], 1.5))
        lines.append(stroke([(cx + 7, cy + dy - 1.6), (cx + 15, cy + dy - 2.9), (cx + 22, cy + dy - 2.2)], 1.5))
    return [(cover, 0.55), (union(left, right), 1.0)], union(*lines)


def glyph_globe(cx, cy):
    r = 22
    disc = circle(cx, cy, r)
    lines = union(
        ring(cx, cy, r - 1.5, 3.0),
        lambda x, y: abs(ellipse(cx, cy, 9.5, r - 1.5)(x, y)) - 1.1,
        stroke([(cx, cy - r), (cx, cy + r)], 2.2),
        stroke([(cx - r, cy), (cx + r, cy)], 2.2),
        inter(stroke([(cx - r, cy - 11), (cx + r, cy - 11)], 2.0), disc),
        inter(stroke([(cx - r, cy + 11), (cx + r, cy + 11)], 2.0), disc),
    )
    fill = circle(cx, cy, r - 2)
    return [(fill, 0.22), (lines, 1.0)], None


def glyph_document(cx, cy, badge=None):
    x0, y0, x1, y1 = cx - 17, cy - 23, cx + 17, cy + 23
    fold = 11
    page = poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    page = inter(page, rbox(x0, y0, x1, y1, 3))
    corner = poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    lines = [stroke([(x0 + 7, y0 + 8), (x1 - fold - 4, y0 + 8)], 2.0)]
    for i in range(5):
        ly = y0 + 16 + i * 5.5
        lines.append(stroke([(x0 + 7, ly), (x1 - (7 if i % 3 else 11), ly)], 2.0))
    shapes = [(page, 1.0)]
    details = union(*lines, corner)
    extra = None
    if badge:
        bw = text_width(badge, 8) + 9
        bx1, by1 = cx + 27, cy + 23
        b = rbox(bx1 - bw, by1 - 14, bx1, by1, 4)
        extra = (b, text_sdf(badge, bx1 - bw + 4.5, by1 - 11, 8, 1.7))
    return shapes, details, extra


def gear_points(cx, cy, teeth, r_out, r_in, phase=0.0):
    pts = []
    step = 2 * math.pi / teeth
    for t in range(teeth):
        base = phase + t * step
        for frac, r in ((0.0, r_in), (0.16, r_in), (0.28, r_out), (0.52, r_out), (0.64, r_in), (1.0, r_in)):
            if frac in (0.0,) and t > 0:
                continue
            a = base + frac * step
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def glyph_gear(cx, cy):
    big = cut(poly(gear_points(cx - 4, cy + 3, 10, 21, 16.5, 0.1)), circle(cx - 4, cy + 3, 7))
    small = cut(poly(gear_points(cx + 20, cy - 17, 8, 11, 8, 0.3)), circle(cx + 20, cy - 17, 3.6))
    return [(small, 0.8), (big, 1.0)], None


def glyph_photo(cx, cy):
    x0, y0, x1, y1 = cx - 26, cy - 20, cx + 26, cy + 20
    frame = rbox(x0, y0, x1, y1, 5)
    inner = rbox(x0 + 4, y0 + 4, x1 - 4, y1 - 4, 2)
    hills = inter(
        poly(
            [
                (x0 + 4, y1 - 4),
                (x0 + 4, y1 - 12),
                (cx - 10, cy - 6),
                (cx + 3, cy + 5),
                (cx + 11, cy - 1),
                (x1 - 4, y1 - 13),
                (x1 - 4, y1 - 4),
            ]
        ),
        inner,
    )
    sun = circle(cx + 11, cy - 8, 5)
    return [(inner, 0.25), (cut(frame, inner), 1.0), (union(hills, sun), 1.0)], None


def glyph_note(cx, cy):
    h1 = ellipse(cx - 12, cy + 14, 8, 5.8, -22)
    h2 = ellipse(cx + 14, cy + 9, 8, 5.8, -22)
    s1 = stroke([(cx - 5.4, cy + 12), (cx - 5.4, cy - 16)], 3.2)
    s2 = stroke([(cx + 20.6, cy + 7), (cx + 20.6, cy - 21)], 3.2)
    beam = poly([(cx - 7, cy - 14), (cx + 22.2, cy - 23.5), (cx + 22.2, cy - 15.5), (cx - 7, cy - 6)])
    return [(union(h1, h2, s1, s2, beam), 1.0)], None


def glyph_folder(cx, cy):
    x0, y0, x1, y1 = cx - 27, cy - 19, cx + 27, cy + 20
    back = union(rbox(x0, y0 + 5, x1, y1, 4), rbox(x0, y0, x0 + 22, y0 + 12, 4))
    paper = rbox(x0 + 5, y0 + 8, x1 - 6, y1 - 6, 2)
    front = inter(
        poly([(x0 - 1, y0 + 15), (x1 + 1, y0 + 15), (x1 + 1, y1 + 1), (x0 - 1, y1 + 1)]), rbox(x0, y0 + 5, x1, y1, 4)
    )
    return [(back, 0.55), (paper, 0.9), (front, 1.0)], None


def glyph_help(cx, cy):
    disc = circle(cx, cy, 23)
    q = union(
        arc(cx, cy - 6, 8, 5.2, 180, 395),
        stroke([(cx + 6.1, cy - 0.9), (cx + 1.5, cy + 2.5), (cx, cy + 4.5), (cx, cy + 6)], 5.2),
        circle(cx, cy + 14, 3.3),
    )
    return [(disc, 1.0)], q


# ---------------------------------------------------------------------------------------------
# Cards: a rounded gradient card with a white glyph; the hover card is lighter and glows.


def paint_card(glyph, top, bottom, hover, badge=None):
    w, h = CARD_W, CARD_H
    cv = Canvas(w, h)
    x0, y0, x1, y1 = MARGIN, MARGIN, w - MARGIN, h - MARGIN
    card = rbox(x0, y0, x1, y1, 13)
    mid = mix(top, bottom, 0.5)
    if hover:
        cv.fill(rbox(x0 - 0.5, y0 - 0.5, x1 + 0.5, y1 + 0.5, 14), mix(mid, (255, 255, 255), 0.1), 0.95, blur=3.4)
        top, bottom = mix(top, (255, 255, 255), 0.14), mix(bottom, (255, 255, 255), 0.10)
    else:
        cv.fill(moved(card, 0, 1.5), (30, 40, 70), 0.32, blur=2.2)
    cv.fill(card, lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0))))
    # A soft sheen over the upper half and a fine light edge.
    cv.fill(inter(card, ellipse((x0 + x1) / 2, y0 - 28, 80, 62)), (255, 255, 255), 0.10)
    edge = 2.0 if hover else 1.2
    inner = rbox(x0 + edge, y0 + edge, x1 - edge, y1 - edge, 13 - edge)
    cv.fill(inter(card, lambda x, y: -inner(x, y)), (255, 255, 255), 0.7 if hover else 0.28)
    lift = -1.5 if hover else 0.0
    cx, cy = w / 2, h / 2 + lift
    result = glyph(cx, cy) if badge is None else glyph(cx, cy, badge)
    shapes, details = result[0], result[1]
    extra = result[2] if len(result) > 2 else None
    for sdf, alpha in shapes:
        cv.fill(moved(sdf, 1, 2), (10, 20, 50), 0.22 * alpha, blur=1.8)
    for sdf, alpha in shapes:
        cv.fill(sdf, (255, 255, 255), alpha)
    if details:
        cv.fill(details, lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0))), 0.9)
    if extra:
        bshape, btext = extra
        cv.fill(moved(bshape, 0.5, 1.5), (10, 20, 50), 0.25, blur=1.5)
        cv.fill(bshape, (255, 214, 92) if not hover else (255, 226, 130))
        cv.fill(btext, (120, 70, 0))
    pixels = cv.flatten(PAGE, KEY, threshold=0.04)
    assert pixels[(h - 1) * w] == KEY
    return pixels


CARDS = [
    # file stem, glyph, top colour, bottom colour
    ("guide", glyph_book, (92, 142, 224), (40, 86, 172)),
    ("web", glyph_globe, (52, 178, 178), (14, 116, 130)),
    ("install", glyph_gear, (248, 160, 70), (214, 98, 30)),
    ("gallery", glyph_photo, (176, 118, 216), (116, 64, 170)),
    ("music", glyph_note, (238, 110, 146), (190, 52, 96)),
    ("documents", glyph_folder, (244, 190, 70), (212, 140, 24)),
    ("help", glyph_help, (104, 194, 118), (40, 140, 70)),
]
README_COLOURS = ((124, 134, 206), (74, 82, 160))
README_BADGES = [("pol", "PL"), ("eng", "EN"), ("dou", "DE"), ("rus", "RU")]


# ---------------------------------------------------------------------------------------------
# Photographs for the gallery page: small painted landscapes in a white mount.


def hash2(ix, seed):
    n = (ix * 374761393 + seed * 668265263) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def noise1(x, seed):
    i = math.floor(x)
    f = x - i
    f = f * f * (3 - 2 * f)
    return hash2(i, seed) * (1 - f) + hash2(i + 1, seed) * f


def fbm(x, seed, octaves=4):
    v, amp, freq, tot = 0.0, 1.0, 1.0, 0.0
    for o in range(octaves):
        v += noise1(x * freq, seed + o * 17) * amp
        tot += amp
        amp *= 0.5
        freq *= 2.0
    return v / tot


def grad(stops, t):
    t = clamp(t)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def peaks(x, w, seed, count, height, slope):
    """A ridge of sharp peaks: the highest of a few hashed triangles, with a little roughness."""
    best = 0.0
    for i in range(count):
        px = (i + 0.2 + 0.6 * hash2(i, seed)) / count * w * 1.3 - w * 0.15
        ph = height * (0.55 + 0.45 * hash2(i, seed + 1))
        best = max(best, ph - slope * abs(x - px))
    return best + 1.6 * (fbm(x / w * 12 + seed, seed + 3, 3) - 0.5)


def scene_mountains(x, y, w, h):
    sky = grad([(0, (84, 138, 214)), (0.6, (184, 210, 240)), (1, (252, 226, 196))], y / (h * 0.62))
    sun = math.hypot(x - w * 0.74, y - h * 0.3)
    col = mix(sky, (255, 248, 222), clamp(7.5 - sun)) if sun < 8 else sky
    col = mix(col, (255, 240, 212), 0.3 * clamp(1 - sun / 32))
    layers = [
        (0.62, 0.50, 3, 5, 1.25, (138, 156, 196)),
        (0.74, 0.36, 11, 6, 0.95, (96, 116, 164)),
        (0.86, 0.24, 23, 7, 0.7, (60, 82, 122)),
        (0.98, 0.14, 31, 5, 0.45, (36, 58, 78)),
    ]
    for base, height, seed, count, slope, c in layers:
        top = h * base - peaks(x, w, seed, count, h * height, slope)
        if y >= top:
            col = c
            if seed == 3 and y < h * 0.3:  # snow on the far, high range
                col = mix(c, (246, 249, 255), 0.85)
            # A light side on each slope, from the sun on the right.
            if seed in (3, 11):
                d = peaks(x + 1, w, seed, count, h * height, slope) - peaks(x - 1, w, seed, count, h * height, slope)
                if d < 0:
                    col = mix(col, (255, 255, 255), 0.12)
    return col


def scene_lake(x, y, w, h):
    horizon = h * 0.58

    def sky_at(yy):
        return grad(
            [(0, (60, 50, 120)), (0.45, (222, 110, 110)), (0.8, (252, 178, 96)), (1, (255, 226, 150))], yy / horizon
        )

    def land_at(xx):
        return horizon - h * 0.16 * fbm(xx / w * 3 + 5, 41) - 2

    if y < horizon:
        col = sky_at(y)
        sun = math.hypot(x - w * 0.5, y - horizon + 6)
        if sun < 9:
            col = mix(col, (255, 244, 200), clamp(9.5 - sun))
        if y > land_at(x):
            col = (52, 40, 70)
        return col
    my = 2 * horizon - y
    col = mix(sky_at(my), (30, 40, 80), 0.35 + 0.3 * (y - horizon) / (h - horizon))
    if my > land_at(x):
        col = (40, 34, 62)
    shimmer = abs(x - w * 0.5) < 7 - 0.08 * (y - horizon) + 3 * noise1(y * 0.9, 3)
    if shimmer and (int(y) % 3) != 0:
        col = mix(col, (255, 220, 160), 0.55)
    return col


def scene_forest(x, y, w, h):
    col = grad([(0, (176, 210, 214)), (1, (226, 238, 226))], y / h)
    for row, (scale, seed, c, base) in enumerate(
        [(0.6, 5, (140, 176, 168), 0.62), (0.8, 9, (84, 132, 112), 0.76), (1.0, 13, (34, 82, 62), 0.92)]
    ):
        spacing = 16 * scale
        k = math.floor(x / spacing)
        for i in (k - 1, k, k + 1):
            tx = (i + 0.5 + (hash2(i, seed) - 0.5) * 0.6) * spacing
            th = h * (0.30 + 0.18 * hash2(i, seed + 1)) * scale
            ground = h * base
            top = ground - th
            if top <= y <= ground:
                half = (y - top) / th * spacing * 0.62
                half *= 0.85 + 0.15 * math.sin((y - top) * 1.3)
                if abs(x - tx) <= half:
                    col = c
        if y > h * base:
            col = c
        # Mist between the rows.
        col = mix(col, (226, 238, 226), 0.18 * (2 - row) * clamp(1 - abs(y - h * base) / 14))
    return col


def scene_sea(x, y, w, h):
    horizon = h * 0.47
    if y < horizon:
        col = grad([(0, (62, 140, 214)), (1, (178, 220, 244))], y / horizon)
        for cx_, cy_, r in ((0.22, 0.16, 8), (0.3, 0.2, 6), (0.16, 0.22, 6), (0.7, 0.12, 5), (0.76, 0.14, 7)):
            if math.hypot((x - w * cx_) / 1.6, y - h * cy_) < r:
                col = mix(col, (255, 255, 255), 0.85)
        return col
    shore = h * (0.76 + 0.05 * math.sin(x / w * 5.0 + 1))
    if y < shore:
        t = (y - horizon) / (shore - horizon)
        col = grad([(0, (28, 98, 160)), (0.7, (40, 150, 176)), (1, (120, 206, 200))], t)
        wave = math.sin(x * 0.35 + y * 1.7 + 4 * noise1(y * 0.5, 7))
        if wave > 0.86:
            col = mix(col, (235, 248, 250), 0.45)
        if y > shore - 2.2:
            col = (246, 250, 248)
        return col
    return grad([(0, (238, 216, 168)), (1, (214, 186, 136))], (y - shore) / (h - shore))


def scene_city(x, y, w, h):
    col = grad([(0, (14, 18, 52)), (0.7, (46, 44, 104)), (1, (110, 70, 120))], y / h)
    if hash2(int(x) * 131 + int(y), 77) > 0.992 and y < h * 0.5:
        col = (230, 230, 255)
    moon = math.hypot(x - w * 0.18, y - h * 0.2)
    if moon < 7:
        col = mix(col, (250, 246, 220), clamp(7.5 - moon))
        if math.hypot(x - w * 0.18 - 3, y - h * 0.2 - 2) < 6:
            col = mix(col, (232, 226, 196), 0.5)
    i = math.floor(x / 9)
    for k in (i,):
        bh = h * (0.28 + 0.42 * hash2(k, 91))
        if y > h - bh:
            shade = 26 + 14 * hash2(k, 92)
            col = (shade, shade + 4, shade + 22)
            lx, ly = x - k * 9, y - (h - bh)
            if 1.5 < lx < 7.5 and int(lx) % 3 != 0 and int(ly) % 4 in (1, 2) and ly > 2:
                if hash2(int(lx) + int(ly) * 7 + k * 101, 93) > 0.45:
                    col = (252, 214, 120)
    if y > h * 0.9:
        col = mix(col, (250, 200, 120), 0.15)
    return col


def scene_meadow(x, y, w, h):
    col = grad([(0, (122, 186, 238)), (1, (210, 236, 250))], y / (h * 0.5))
    hill1 = h * (0.52 + 0.06 * math.sin(x / w * 4 + 0.4))
    hill2 = h * (0.64 + 0.07 * math.sin(x / w * 3 + 2.1))
    if y > hill1:
        col = mix((150, 196, 96), (118, 170, 70), clamp((y - hill1) / 20))
    if y > hill2:
        col = mix((96, 160, 60), (66, 128, 44), clamp((y - hill2) / 30))
        fx, fy = math.floor(x / 4), math.floor(y / 4)
        hsh = hash2(fx * 57 + fy * 3, 21)
        if hsh > 0.8 and math.hypot(x - fx * 4 - 2, y - fy * 4 - 2) < 1.4:
            col = [(250, 230, 80), (240, 120, 150), (255, 255, 255), (180, 130, 230)][int(hsh * 97) % 4]
    tree_x = w * 0.7
    if math.hypot(x - tree_x, (y - hill1 + 14) * 1.15) < 10:
        col = (58, 118, 56) if (x - tree_x) > -3 else (80, 142, 64)
    if abs(x - tree_x) < 1.8 and hill1 - 8 < y < hill1 + 4:
        col = (94, 70, 46)
    return col


PHOTOS = [
    ("photo1", scene_mountains),
    ("photo2", scene_lake),
    ("photo3", scene_forest),
    ("photo4", scene_sea),
    ("photo5", scene_city),
    ("photo6", scene_meadow),
]


def paint_photo(scene, hover):
    w, h = PHOTO_W, PHOTO_H
    cv = Canvas(w, h)
    x0, y0, x1, y1 = MARGIN, MARGIN, w - MARGIN, h - MARGIN
    mount = rbox(x0, y0, x1, y1, 5)
    if hover:
        cv.fill(rbox(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 6), (120, 160, 255), 0.8, blur=3.2)
    else:
        cv.fill(moved(mount, 0, 1.5), (30, 40, 70), 0.32, blur=2.2)
    cv.fill(mount, (255, 255, 255))
    ix0, iy0, ix1, iy1 = x0 + 4, y0 + 4, x1 - 4, y1 - 4
    pw, ph = ix1 - ix0, iy1 - iy0

    # Two samples a pixel, for smoother edges in the painted scenes.
    def paint(px, py):
        acc = [0.0, 0.0, 0.0]
        for ox, oy in ((-0.25, -0.25), (0.25, 0.25), (0.25, -0.25), (-0.25, 0.25)):
            c = scene(px - ix0 + ox, py - iy0 + oy, pw, ph)
            for j in range(3):
                acc[j] += c[j] / 4
        if hover:
            acc = list(mix(acc, (255, 255, 255), 0.12))
        return tuple(acc)

    cv.fill(rbox(ix0, iy0, ix1, iy1, 2), paint)
    cv.fill(lambda x, y: abs(rbox(ix0, iy0, ix1, iy1, 2)(x, y)) - 0.5, (0, 0, 0), 0.15)
    pixels = cv.flatten(PAGE, KEY, threshold=0.04)
    assert pixels[(h - 1) * w] == KEY
    return pixels


# ---------------------------------------------------------------------------------------------
# Tool buttons (24 x 24 or 48 x 24) on the white strip of the top bar.


def paint_tool(w, glyph_fn, top, bottom):
    h = 24
    cv = Canvas(w, h)
    badge = rbox(1, 1, w - 1, h - 1, 6)
    cv.fill(badge, lambda x, y: mix(top, bottom, clamp((y - 1) / 22)))
    cv.fill(inter(badge, lambda x, y: -(rbox(1.8, 1.8, w - 1.8, h - 1.8, 5.2)(x, y))), (255, 255, 255), 0.3)
    white, details = glyph_fn(w / 2, h / 2)
    cv.fill(white, (255, 255, 255))
    if details:
        cv.fill(details, lambda x, y: mix(top, bottom, clamp((y - 1) / 22)))
    pixels = cv.flatten(STRIP, KEY, threshold=0.04)
    assert pixels[(h - 1) * w] == KEY
    return pixels


def tool_help(cx, cy):
    q = union(
        arc(cx, cy - 3.2, 4.0, 2.6, 185, 395),
        stroke([(cx + 3.1, cy - 0.6), (cx + 0.6, cy + 1.4), (cx, cy + 2.6), (cx, cy + 3.4)], 2.6),
        circle(cx, cy + 7.0, 1.6),
    )
    return q, None


def tool_info(cx, cy):
    i = union(
        circle(cx, cy - 6, 1.8),
        stroke([(cx - 2.2, cy - 1.5), (cx + 0.2, cy - 1.5), (cx + 0.2, cy + 6.2)], 2.6),
        stroke([(cx - 2.6, cy + 6.6), (cx + 3.2, cy + 6.6)], 2.0),
    )
    return i, None


def tool_photo(cx, cy):
    frame = rbox(cx - 7.5, cy - 6, cx + 7.5, cy + 6, 1.5)
    inner = rbox(cx - 5.6, cy - 4.1, cx + 5.6, cy + 4.1, 0.5)
    hills = inter(
        poly(
            [
                (cx - 6, cy + 4.5),
                (cx - 6, cy + 2),
                (cx - 2, cy - 1.5),
                (cx + 1.5, cy + 2),
                (cx + 3.5, cy + 0.5),
                (cx + 6, cy + 3),
                (cx + 6, cy + 4.5),
            ]
        ),
        inner,
    )
    return union(cut(frame, inner), hills, circle(cx + 2.6, cy - 1.6, 1.3)), None


def tool_web(cx, cy):
    gx = 12.5
    r = 7.2
    disc = circle(gx, cy, r)
    globe = union(
        ring(gx, cy, r - 0.7, 1.5),
        lambda x, y: abs(ellipse(gx, cy, 3.0, r - 0.7)(x, y)) - 0.6,
        inter(stroke([(gx - r, cy), (gx + r, cy)], 1.2), disc),
        inter(stroke([(gx - r, cy - 3.6), (gx + r, cy - 3.6)], 1.0), disc),
        inter(stroke([(gx - r, cy + 3.6), (gx + r, cy + 3.6)], 1.0), disc),
    )
    letters = text_sdf("WWW", 22.5, cy - 4.5, 9, 1.6)
    return union(globe, letters), None


# ---------------------------------------------------------------------------------------------
# The background tile: an 8-bit bitmap, a fine diagonal lattice with small dots, seamless.


def paint_tile():
    n = 24
    palette = [PAGE, PAGE_LINE, PAGE_DOT] + [PAGE] * 13
    idx = []
    for y in range(n):
        for x in range(n):
            i = 0
            if (x + y) % 12 == 0 or (x - y) % 12 == 0:
                i = 1
            if (x % 12, y % 12) in ((6, 0), (0, 6)):
                i = 2
            idx.append(i)
    return n, idx, palette


def main():
    for stem, glyph, top, bottom in CARDS:
        write_bmp24(f"img\\{stem}.bmp".replace("\\", os.sep), CARD_W, CARD_H, paint_card(glyph, top, bottom, False))
        write_bmp24(
            f"img\\{stem}_hover.bmp".replace("\\", os.sep), CARD_W, CARD_H, paint_card(glyph, top, bottom, True)
        )
    for lang, code in README_BADGES:
        for hover, suffix in ((False, ""), (True, "_hover")):
            px = paint_card(glyph_document, README_COLOURS[0], README_COLOURS[1], hover, badge=code)
            write_bmp24(os.path.join("img", f"readme_{lang}{suffix}.bmp"), CARD_W, CARD_H, px)
    for stem, scene in PHOTOS:
        write_bmp24(os.path.join("extras", f"{stem}.bmp"), PHOTO_W, PHOTO_H, paint_photo(scene, False))
        write_bmp24(os.path.join("extras", f"{stem}_hover.bmp"), PHOTO_W, PHOTO_H, paint_photo(scene, True))
    blue = ((92, 142, 224), (40, 86, 172))
    green = ((104, 194, 118), (40, 140, 70))
    violet = ((176, 118, 216), (116, 64, 170))
    teal = ((52, 178, 178), (14, 116, 130))
    write_bmp24(os.path.join("img", "tool_help.bmp"), 24, 24, paint_tool(24, tool_help, *green))
    write_bmp24(os.path.join("img", "tool_info.bmp"), 24, 24, paint_tool(24, tool_info, *blue))
    write_bmp24(os.path.join("img", "tool_photos.bmp"), 24, 24, paint_tool(24, tool_photo, *violet))
    write_bmp24(os.path.join("img", "tool_web.bmp"), 48, 24, paint_tool(48, tool_web, *teal))
    n, idx, palette = paint_tile()
    write_bmp8(os.path.join("img", "background.bmp"), n, n, idx, palette)


if __name__ == "__main__":
    main()
