#!/usr/bin/env python3
"""Writes the vector pictures of the Velmora demo disc into ../Contents/img.

Standard library only and deterministic: the same run gives the same bytes. Two pieces of
clip-art, each 100 x 75 pixels at 96 pixels per inch, written record by record:

    img/vector_disc.wmf   a placeable Windows metafile: a compact disc with a rainbow sheen
                          in front of its blue sleeve
    img/vector_star.emf   an enhanced metafile: a faceted gold star with a few sparkles

Both draw in logical units of a tenth of a pixel (a window of 1000 x 750), with pens, solid
brushes, polygons, ellipses and rounded rectangles only, so that any player can show them.
Where a vector format has no gradients, the gradients are bands of solid colour; soft shadows
are a few nested shapes, each a little darker than the one around it. Nothing is painted where
the page should show through: the hole of the disc is a true hole (a polygon with two rings).

    python3 tools/make_metafiles.py
"""

import colorsys
import math
import os
import struct

DISC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENTS = os.path.join(DISC, "Contents")

W, H = 100, 75  # pixels at 96 per inch
UNIT = 10  # logical units per pixel
PAGE = (246, 248, 252)  # the page colour, see make_pictures.py
SHADOW = (30, 40, 70)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rgb(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


# ---------------------------------------------------------------------------------------------
# Shapes as lists of points, in pixels.


def circle_points(cx, cy, r, steps=None):
    steps = steps or max(24, int(r * 2.2))
    return [
        (cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps)) for i in range(steps)
    ]


def sector(cx, cy, r0, r1, a0, a1, step=2.0):
    """A piece of a ring between radii r0 and r1 and angles a0 to a1 (degrees, y down)."""
    n = max(1, int(math.ceil(abs(a1 - a0) / step)))
    angles = [math.radians(a0 + (a1 - a0) * i / n) for i in range(n + 1)]
    outer = [(cx + r1 * math.cos(a), cy + r1 * math.sin(a)) for a in angles]
    inner = [(cx + r0 * math.cos(a), cy + r0 * math.sin(a)) for a in reversed(angles)]
    return outer + inner


def round_rect_edge(x0, x1, r, y, y0, y1):
    """The left and right edge of a rounded rectangle at height y."""
    inset = 0.0
    if y < y0 + r:
        d = y0 + r - y
        inset = r - math.sqrt(max(0.0, r * r - d * d))
    elif y > y1 - r:
        d = y - (y1 - r)
        inset = r - math.sqrt(max(0.0, r * r - d * d))
    return x0 + inset, x1 - inset


def band(x0, y0, x1, y1, r, ya, yb):
    """The part of a rounded rectangle between heights ya and yb, as a polygon."""
    ys = [ya + (yb - ya) * i / 6 for i in range(7)]
    edges = [round_rect_edge(x0, x1, r, y, y0, y1) for y in ys]
    return [(e[0], y) for e, y in zip(edges, ys)] + [(e[1], y) for e, y in reversed(list(zip(edges, ys)))]


def sparkle(cx, cy, r, waist=0.22):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        a = math.radians(-90 + 45 * i)
        rr = r if i % 2 == 0 else r * waist
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star_points(cx, cy, outer, inner, turn=-90.0):
    pts = []
    for i in range(10):
        a = math.radians(turn + 36 * i)
        rr = outer if i % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------
# A drawing: the shapes in order, each with its brush and pen. The two writers below turn the
# same calls into the records of their format.


class Drawing:
    def __init__(self):
        self.ops = []  # (kind, data, fill or None, (pen colour, width in pixels) or None)

    def polygon(self, pts, fill, pen=None):
        self.ops.append(("polygon", [pts], fill, pen))

    def rings(self, rings, fill, pen=None):
        """Several closed outlines filled together with the alternate rule: holes stay open."""
        self.ops.append(("polypolygon", rings, fill, pen))

    def ellipse(self, cx, cy, rx, ry, fill, pen=None):
        self.ops.append(("ellipse", (cx - rx, cy - ry, cx + rx, cy + ry), fill, pen))

    def round_rect(self, x0, y0, x1, y1, r, fill, pen=None):
        self.ops.append(("roundrect", (x0, y0, x1, y1, r), fill, pen))

    def rectangle(self, x0, y0, x1, y1, fill, pen=None):
        self.ops.append(("rectangle", (x0, y0, x1, y1), fill, pen))

    def soft_ellipse(self, cx, cy, rx, ry, strength, spread, layers=4):
        """A blurred shadow: nested ellipses, darker towards the middle."""
        for i in range(layers):
            grow = spread * (1 - i / layers)
            t = strength * (i + 1) / layers
            self.ellipse(cx, cy, rx + grow, ry + grow, rgb(mix(PAGE, SHADOW, t)))

    def soft_round_rect(self, x0, y0, x1, y1, r, strength, spread, layers=4):
        for i in range(layers):
            g = spread * (1 - i / layers)
            t = strength * (i + 1) / layers
            self.round_rect(x0 - g, y0 - g, x1 + g, y1 + g, r + g, rgb(mix(PAGE, SHADOW, t)))


def units(v):
    return int(round(v * UNIT))


def colorref(c):
    r, g, b = rgb(c)
    return r | (g << 8) | (b << 16)


def extent(op):
    """The logical bounding box of one shape, with half its pen."""
    kind, data, fill, pen = op
    if kind in ("polygon", "polypolygon"):
        xs = [units(p[0]) for ring in data for p in ring]
        ys = [units(p[1]) for ring in data for p in ring]
        box = [min(xs), min(ys), max(xs), max(ys)]
    else:
        box = [units(v) for v in data[:4]]
    half = units(pen[1]) // 2 if pen else 0
    return box[0] - half, box[1] - half, box[2] + half, box[3] + half


# ---------------------------------------------------------------------------------------------
# Placeable Windows metafile (16-bit words, records named by function number).

META_EOF = 0x0000
META_SETBKMODE = 0x0102
META_SETMAPMODE = 0x0103
META_SETPOLYFILLMODE = 0x0106
META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_CREATEPENINDIRECT = 0x02FA
META_CREATEBRUSHINDIRECT = 0x02FC
META_POLYGON = 0x0324
META_POLYPOLYGON = 0x0538
META_ELLIPSE = 0x0418
META_RECTANGLE = 0x041B
META_ROUNDRECT = 0x061C

PS_SOLID, PS_NULL = 0, 5
BS_SOLID, BS_NULL = 0, 1
TRANSPARENT, ALTERNATE, MM_ANISOTROPIC = 1, 1, 8


class WmfWriter:
    def __init__(self):
        self.records = []
        self.table = []  # object table: True where a place is taken
        self.most = 0

    def record(self, function, params=b""):
        assert len(params) % 2 == 0
        self.records.append(struct.pack("<IH", 3 + len(params) // 2, function) + params)

    def create(self, function, params):
        # A new object takes the lowest free place of the table.
        place = self.table.index(False) if False in self.table else len(self.table)
        if place == len(self.table):
            self.table.append(True)
        self.table[place] = True
        self.most = max(self.most, len(self.table))
        self.record(function, params)
        return place

    def delete(self, place):
        self.record(META_DELETEOBJECT, struct.pack("<H", place))
        self.table[place] = False

    def write(self, drawing):
        self.record(META_SETMAPMODE, struct.pack("<H", MM_ANISOTROPIC))
        self.record(META_SETWINDOWORG, struct.pack("<hh", 0, 0))
        self.record(META_SETWINDOWEXT, struct.pack("<hh", H * UNIT, W * UNIT))
        self.record(META_SETBKMODE, struct.pack("<H", TRANSPARENT))
        self.record(META_SETPOLYFILLMODE, struct.pack("<H", ALTERNATE))
        brush = pen = None  # (key, place) of the selected objects
        for op in drawing.ops:
            kind, data, fill, line = op
            bkey = ("brush", rgb(fill) if fill else None)
            if not brush or brush[0] != bkey:
                style = BS_SOLID if fill else BS_NULL
                place = self.create(
                    META_CREATEBRUSHINDIRECT, struct.pack("<HIH", style, colorref(fill or (0, 0, 0)), 0)
                )
                self.record(META_SELECTOBJECT, struct.pack("<H", place))
                if brush:
                    self.delete(brush[1])
                brush = (bkey, place)
            pkey = ("pen", (rgb(line[0]), units(line[1])) if line else None)
            if not pen or pen[0] != pkey:
                style = PS_SOLID if line else PS_NULL
                width = units(line[1]) if line else 0
                place = self.create(
                    META_CREATEPENINDIRECT,
                    struct.pack("<HhhI", style, width, 0, colorref(line[0] if line else (0, 0, 0))),
                )
                self.record(META_SELECTOBJECT, struct.pack("<H", place))
                if pen:
                    self.delete(pen[1])
                pen = (pkey, place)
            if kind == "polygon":
                pts = data[0]
                self.record(
                    META_POLYGON,
                    struct.pack("<H", len(pts)) + b"".join(struct.pack("<hh", units(x), units(y)) for x, y in pts),
                )
            elif kind == "polypolygon":
                params = struct.pack("<H", len(data)) + b"".join(struct.pack("<H", len(ring)) for ring in data)
                params += b"".join(struct.pack("<hh", units(x), units(y)) for ring in data for x, y in ring)
                self.record(META_POLYPOLYGON, params)
            elif kind in ("ellipse", "rectangle"):
                x0, y0, x1, y1 = (units(v) for v in data)
                self.record(META_ELLIPSE if kind == "ellipse" else META_RECTANGLE, struct.pack("<hhhh", y1, x1, y0, x0))
            elif kind == "roundrect":
                x0, y0, x1, y1 = (units(v) for v in data[:4])
                d = units(2 * data[4])
                self.record(META_ROUNDRECT, struct.pack("<hhhhhh", d, d, y1, x1, y0, x0))
        for held in (brush, pen):
            if held:
                self.delete(held[1])
        self.record(META_EOF)

        body = b"".join(self.records)
        header = struct.pack(
            "<HHHIHIH",
            1,  # a metafile on disk
            9,  # header size in words
            0x0300,
            (18 + len(body)) // 2,  # the whole metafile in words, this header included
            self.most,
            max(len(r) for r in self.records) // 2,
            0,
        )
        # The placeable header: bounding box in logical units and the units per inch, so that
        # 1000 x 750 units are 100 x 75 pixels at 96 per inch.
        head = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, W * UNIT, H * UNIT, 96 * UNIT, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", head):
            checksum ^= word
        return head + struct.pack("<H", checksum) + header + body


# ---------------------------------------------------------------------------------------------
# Enhanced metafile (32-bit records, each a multiple of 4 bytes).

EMR_HEADER = 1
EMR_POLYGON16 = 86
EMR_POLYPOLYGON16 = 91
EMR_SETWINDOWEXTEX = 9
EMR_SETWINDOWORGEX = 10
EMR_SETVIEWPORTEXTEX = 11
EMR_SETVIEWPORTORGEX = 12
EMR_EOF = 14
EMR_SETMAPMODE = 17
EMR_SETBKMODE = 18
EMR_SETPOLYFILLMODE = 19
EMR_SELECTOBJECT = 37
EMR_CREATEPEN = 38
EMR_CREATEBRUSHINDIRECT = 39
EMR_DELETEOBJECT = 40
EMR_ELLIPSE = 42
EMR_RECTANGLE = 43
EMR_ROUNDRECT = 44

STOCK_NULL_BRUSH = 0x80000005
STOCK_NULL_PEN = 0x80000008

# The reference device: 1440 x 960 pixels on 381 x 254 mm, 96 pixels per inch.
DEVICE_PX = (1440, 960)
DEVICE_MM = (381, 254)


class EmfWriter:
    def __init__(self, description):
        self.records = []
        self.handles = [True]  # handle 0 stands for the metafile itself
        self.description = description

    def record(self, kind, params=b""):
        assert len(params) % 4 == 0
        self.records.append(struct.pack("<II", kind, 8 + len(params)) + params)

    def create(self, kind, params_after_handle):
        handle = self.handles.index(False) if False in self.handles else len(self.handles)
        if handle == len(self.handles):
            self.handles.append(True)
        self.handles[handle] = True
        self.record(kind, struct.pack("<I", handle) + params_after_handle)
        return handle

    def delete(self, handle):
        self.record(EMR_DELETEOBJECT, struct.pack("<I", handle))
        self.handles[handle] = False

    @staticmethod
    def rect(box):
        return struct.pack("<iiii", *box)

    def write(self, drawing):
        self.record(EMR_SETMAPMODE, struct.pack("<I", MM_ANISOTROPIC))
        self.record(EMR_SETWINDOWORGEX, struct.pack("<ii", 0, 0))
        self.record(EMR_SETWINDOWEXTEX, struct.pack("<ii", W * UNIT, H * UNIT))
        self.record(EMR_SETVIEWPORTORGEX, struct.pack("<ii", 0, 0))
        self.record(EMR_SETVIEWPORTEXTEX, struct.pack("<ii", W, H))
        self.record(EMR_SETBKMODE, struct.pack("<I", TRANSPARENT))
        self.record(EMR_SETPOLYFILLMODE, struct.pack("<I", ALTERNATE))
        brush = pen = None  # (key, handle); handle None for a stock object
        drawn = None
        for op in drawing.ops:
            kind, data, fill, line = op
            bkey = rgb(fill) if fill else None
            if brush is None or brush[0] != bkey:
                if fill:
                    handle = self.create(EMR_CREATEBRUSHINDIRECT, struct.pack("<III", BS_SOLID, colorref(fill), 0))
                    self.record(EMR_SELECTOBJECT, struct.pack("<I", handle))
                else:
                    handle = None
                    self.record(EMR_SELECTOBJECT, struct.pack("<I", STOCK_NULL_BRUSH))
                if brush and brush[1] is not None:
                    self.delete(brush[1])
                brush = (bkey, handle)
            pkey = (rgb(line[0]), units(line[1])) if line else None
            if pen is None or pen[0] != pkey:
                if line:
                    handle = self.create(
                        EMR_CREATEPEN, struct.pack("<IiiI", PS_SOLID, units(line[1]), 0, colorref(line[0]))
                    )
                    self.record(EMR_SELECTOBJECT, struct.pack("<I", handle))
                else:
                    handle = None
                    self.record(EMR_SELECTOBJECT, struct.pack("<I", STOCK_NULL_PEN))
                if pen and pen[1] is not None:
                    self.delete(pen[1])
                pen = (pkey, handle)
            box = extent(op)
            drawn = (
                box
                if drawn is None
                else (min(drawn[0], box[0]), min(drawn[1], box[1]), max(drawn[2], box[2]), max(drawn[3], box[3]))
            )
            if kind == "polygon":
                pts = [(units(x), units(y)) for x, y in data[0]]
                self.record(
                    EMR_POLYGON16,
                    self.rect(box) + struct.pack("<I", len(pts)) + b"".join(struct.pack("<hh", *p) for p in pts),
                )
            elif kind == "polypolygon":
                pts = [(units(x), units(y)) for ring in data for x, y in ring]
                params = self.rect(box) + struct.pack("<II", len(data), len(pts))
                params += b"".join(struct.pack("<I", len(ring)) for ring in data)
                params += b"".join(struct.pack("<hh", *p) for p in pts)
                self.record(EMR_POLYPOLYGON16, params)
            elif kind in ("ellipse", "rectangle"):
                self.record(EMR_ELLIPSE if kind == "ellipse" else EMR_RECTANGLE, self.rect([units(v) for v in data]))
            elif kind == "roundrect":
                d = units(2 * data[4])
                self.record(EMR_ROUNDRECT, self.rect([units(v) for v in data[:4]]) + struct.pack("<ii", d, d))
        for held in (brush, pen):
            if held and held[1] is not None:
                self.delete(held[1])
        # The end record: no palette; its last field repeats its own size.
        self.record(EMR_EOF, struct.pack("<III", 0, 16, 20))

        # The header, last, now that the sizes and counts are known. Bounds are the device
        # pixels drawn on (inclusive); the frame is the whole picture in 0.01 mm.
        desc = (self.description + "\0\0").encode("utf-16-le")
        chars = len(desc) // 2
        desc += b"\0" * (-len(desc) % 4)
        head_size = 108
        bounds = (
            max(0, math.floor(drawn[0] / UNIT)),
            max(0, math.floor(drawn[1] / UNIT)),
            min(W - 1, math.ceil(drawn[2] / UNIT)),
            min(H - 1, math.ceil(drawn[3] / UNIT)),
        )
        frame = (0, 0, round(W * 2540 / 96), round(H * 2540 / 96))
        body = b"".join(self.records)
        total = head_size + len(desc) + len(body)
        header = struct.pack("<II", EMR_HEADER, head_size + len(desc))
        header += self.rect(bounds) + self.rect(frame)
        header += struct.pack(
            "<IIIIHHIIIiiii",
            0x464D4520,  # " EMF"
            0x10000,
            total,
            len(self.records) + 1,
            len(self.handles),
            0,
            chars,
            head_size,
            0,  # no palette
            DEVICE_PX[0],
            DEVICE_PX[1],
            DEVICE_MM[0],
            DEVICE_MM[1],
        )
        header += struct.pack("<III", 0, 0, 0)  # no pixel format, no OpenGL
        header += struct.pack("<ii", DEVICE_MM[0] * 1000, DEVICE_MM[1] * 1000)
        assert len(header) == head_size
        data = header + desc + body
        assert len(data) == total and all(len(r) % 4 == 0 for r in self.records)
        return data


# ---------------------------------------------------------------------------------------------
# The clip-art.

SLEEVE_TOP, SLEEVE_BOTTOM = (92, 142, 224), (40, 86, 172)  # the blue of the guide card
SILVER = (214, 221, 234)
SILVER_LIGHT = (238, 241, 247)
RIM = (128, 140, 170)
GOLD_LIGHT, GOLD_DARK = (255, 228, 120), (214, 138, 22)
GOLD_EDGE = (176, 106, 14)
TWINKLE = (255, 214, 92)


def spectrum(t):
    """A pastel rainbow, red at 0 to violet at 1."""
    r, g, b = colorsys.hsv_to_rgb(0.80 * t, 0.85, 1.0)
    return (r * 255, g * 255, b * 255)


def compact_disc():
    d = Drawing()
    # The sleeve: a blue card, lighter at the top, with a fine light edge and a track list.
    sx0, sy0, sx1, sy1, sr = 5, 14, 55, 64, 6
    d.soft_round_rect(sx0 + 1, sy0 + 2, sx1 + 1, sy1 + 2, sr, 0.30, 2.0)
    bands = 14
    for i in range(bands):
        ya = sy0 + (sy1 - sy0) * i / bands
        yb = min(sy1, sy0 + (sy1 - sy0) * (i + 1) / bands + 0.6)
        d.polygon(band(sx0, sy0, sx1, sy1, sr, ya, yb), rgb(mix(SLEEVE_TOP, SLEEVE_BOTTOM, (i + 0.5) / bands)))
    d.round_rect(
        sx0 + 0.6, sy0 + 0.6, sx1 - 0.6, sy1 - 0.6, sr - 0.6, None, (mix(SLEEVE_TOP, (255, 255, 255), 0.45), 1.0)
    )
    d.round_rect(10, 21, 34, 24.4, 1.7, (255, 255, 255))
    for i, length in enumerate((20, 16, 22, 14, 18)):
        y = 30 + i * 6
        d.round_rect(10, y, 10 + length, y + 2.2, 1.1, rgb(mix(SLEEVE_TOP, (255, 255, 255), 0.7)))

    # The disc in front, with its soft shadow.
    cx, cy, r = 63, 38, 30
    hole = 4.2
    # The shadow has the hole too, so that the page shows through the middle of the disc.
    dx, dy, spread = 1.2, 2.2, 2.4
    for i in range(4):
        grow = spread * (1 - i / 4)
        shade = rgb(mix(PAGE, SHADOW, 0.34 * (i + 1) / 4))
        d.rings(
            [circle_points(cx + dx, cy + dy, r + grow, 96), circle_points(cx + dx, cy + dy, max(1.0, hole - grow), 32)],
            shade,
        )
    d.rings([circle_points(cx, cy, r, 96), circle_points(cx, cy, hole, 32)], SILVER, (RIM, 1.0))
    d.rings([circle_points(cx, cy, r - 1.6, 96), circle_points(cx, cy, 11.5, 48)], SILVER_LIGHT)
    # The rainbow: two opposite fans of colour that fade into the silver at their ends.
    for centre in (-40, 140):
        span, step = 84, 3
        for k in range(span // step):
            a0 = centre - span / 2 + k * step
            t = (k + 0.5) / (span // step)
            strength = 0.78 * math.sin(math.pi * t) ** 0.8
            colour = mix(SILVER_LIGHT, spectrum(t if centre < 0 else 1 - t), strength)
            d.polygon(sector(cx, cy, 12.5, r - 2.2, a0, a0 + step + 0.8, 1.0), rgb(colour))
    # A metallic gleam across the other diagonal.
    for centre in (50, 230):
        for k, (half, t) in enumerate(((16, 0.35), (9, 0.6), (4, 0.85))):
            d.polygon(
                sector(cx, cy, 12.5, r - 2.2, centre - half, centre + half, 1.0),
                rgb(mix(SILVER_LIGHT, (255, 255, 255), t)),
            )
    # The clear hub, its stacking ring and the edge of the hole.
    d.rings([circle_points(cx, cy, 11.5, 48), circle_points(cx, cy, hole, 32)], (228, 233, 243), ((176, 186, 208), 1.0))
    d.ellipse(cx, cy, 8, 8, None, ((196, 204, 222), 1.0))
    d.ellipse(cx, cy, hole, hole, None, (RIM, 1.0))
    # A light edge on the upper left of the rim, thinning out at both ends.
    arc = [math.radians(190 + 80 * i / 32) for i in range(33)]
    outer = [(cx + (r - 0.7) * math.cos(a), cy + (r - 0.7) * math.sin(a)) for a in arc]
    inner = [
        (
            cx + (r - 0.7 - 1.2 * math.sin(math.pi * i / 32)) * math.cos(a),
            cy + (r - 0.7 - 1.2 * math.sin(math.pi * i / 32)) * math.sin(a),
        )
        for i, a in enumerate(arc)
    ]
    d.polygon(outer + inner[::-1][1:-1], (255, 255, 255))
    # Twinkles.
    d.polygon(sparkle(91, 10, 7), TWINKLE, (mix(TWINKLE, GOLD_DARK, 0.6), 0.8))
    d.polygon(sparkle(84, 69, 3.8), TWINKLE)
    return d


def gold_star():
    d = Drawing()
    cx, cy, outer, inner = 50, 35, 31, 13.5
    # A shadow on the floor below the star.
    d.soft_ellipse(cx + 1, 68.5, 22, 2.6, 0.30, 3.0)
    pts = star_points(cx, cy, outer, inner)
    d.polygon(pts, GOLD_DARK)
    # Ten facets, each lit by how much it faces the light in the upper left.
    light = math.radians(-125)
    for i in range(10):
        a, b = pts[i], pts[(i + 1) % 10]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        tip = a if i % 2 == 0 else b
        # The facet's slope faces away from the ridge that runs to the tip.
        ridge = math.atan2(tip[1] - cy, tip[0] - cx)
        side = math.atan2(my, mx)
        face = ridge + (math.pi / 2 if math.sin(side - ridge) > 0 else -math.pi / 2)
        lit = 0.5 + 0.5 * math.cos(face - light)
        d.polygon([(cx, cy), a, b], rgb(mix(GOLD_DARK, GOLD_LIGHT, 0.1 + 0.9 * lit)))
    d.polygon(pts, None, (GOLD_EDGE, 1.2))
    # A gleam near the top and a few twinkles round about.
    d.ellipse(cx - 5, cy - 9, 2.6, 1.6, (255, 250, 226))
    d.polygon(sparkle(85, 14, 8), TWINKLE, (mix(TWINKLE, GOLD_DARK, 0.6), 0.8))
    d.polygon(sparkle(14, 46, 5.5), TWINKLE, (mix(TWINKLE, GOLD_DARK, 0.6), 0.8))
    d.ellipse(17, 17, 2.2, 2.2, TWINKLE)
    d.ellipse(83, 52, 1.7, 1.7, TWINKLE)
    d.rectangle(74.6, 34.6, 77.4, 37.4, rgb(mix(TWINKLE, (255, 255, 255), 0.3)))
    return d


def save(name, data):
    path = os.path.join(CONTENTS, *name.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    save("img/vector_disc.wmf", WmfWriter().write(compact_disc()))
    save("img/vector_star.emf", EmfWriter("Velmora\0Gold star").write(gold_star()))


if __name__ == "__main__":
    main()
