#!/usr/bin/env python3
"""Draws the menu's 18 built-in bitmaps and writes them as Windows bitmap files.

    python3 src/resources/generate_bitmaps.py [OUTPUT-FOLDER]
    python3 src/resources/generate_bitmaps.py --outline FILE

The first writes <number>.bmp into bitmaps/ beside this file (or the given folder); the build
embeds them in the program under their numbers. The second draws nothing: it writes the window
region as this generator sees it, one line per pixel row, '1' inside and '0' outside, for the
tests to hold against the program's own region.

The window's geometry (its size and corner ellipse, the page area, the strip, the buttons, where
the pieces go) comes from ../layout/Layout.txt, the file the program's layout is built from; the
art itself (bevels, glyphs, colours) is drawn here. The pictures are drawn from geometry alone,
with the standard library only, so the output is the same on every run.

The frame pieces (3001 to 3008) are all cut from one picture of the whole frame, drawn for a
given strip length and with or without the back socket. The painter rebuilds the frame from
those pieces by repeating single rows and columns, so every edge it stretches is drawn straight
and axis-aligned here; the generator checks those seams before it writes anything.
"""

import argparse
import bisect
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import pictures  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Colours. Anti-aliasing averages in linear light; a colour that is not blended comes out
# exactly as written here.


def _srgb_to_linear(value):
    c = value / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


_LINEAR = [_srgb_to_linear(v) for v in range(256)]
_MIDPOINTS = [(_LINEAR[i] + _LINEAR[i + 1]) / 2 for i in range(255)]


def lin(rgb):
    return tuple(_LINEAR[c] for c in rgb)


def to_srgb(linear):
    # The nearest 8-bit value; a colour that went in unblended comes back unchanged.
    return tuple(bisect.bisect_right(_MIDPOINTS, c) for c in linear)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------------------------------------
# The layout data file: "Name = integers" a line, "#" starts a comment. Read as strictly as the
# build reads it, so a line the build would refuse cannot slip through here.

LAYOUT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "layout", "Layout.txt")


def read_layout(path):
    layout = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            match = re.fullmatch(r"([A-Za-z][A-Za-z0-9]*) *= *(-?[0-9]+(?: +-?[0-9]+)*)", text)
            if not match:
                raise SystemExit(f"{os.path.normpath(path)}:{number}: not 'Name = integers': {text}")
            if match.group(1) in layout:
                raise SystemExit(f"{os.path.normpath(path)}:{number}: {match.group(1)} given twice")
            layout[match.group(1)] = [int(v) for v in match.group(2).split()]
    return layout


LAYOUT = read_layout(LAYOUT_FILE)


def box(name):
    """A box of the layout: left, top, width, height."""
    left, top, width, height = LAYOUT[name]
    return left, top, width, height


def centre(name):
    left, top, width, height = box(name)
    return left + width / 2, top + height / 2


def runs(name):
    """The stretched runs of the layout, four numbers each."""
    values = LAYOUT[name]
    return [tuple(values[i : i + 4]) for i in range(0, len(values), 4)]


WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
FRAME = tuple(LAYOUT["FrameColour"])  # the frame's flat colour, 0xCFB9AF in the form's colour layout

# Raised outer rim of the window, outermost pixel first. The outline follows the window's
# region pixel by pixel; the two bands inside it follow a smooth curve.
OUTLINE = (54, 60, 82)
RIM_LIT = [(247, 249, 253), (214, 221, 236)]
RIM_DARK = [(100, 108, 132), (140, 149, 172)]

# Sunken edge around the page area, from the page outwards.
PAGE_EDGE_DARK = [(78, 86, 110), (114, 123, 147), (148, 157, 180)]
PAGE_EDGE_LIT = [(226, 231, 243), (250, 251, 254), (206, 214, 231)]

# Two-pixel walls of the recessed panels, strip and sockets, from the frame inwards.
WALL_DARK = [(112, 121, 146), (146, 155, 178)]
WALL_LIT = [(250, 251, 254), (214, 221, 236)]

# Floor of the round sockets: a little deeper than the frame, so the buttons stand out.
SOCKET_FLOOR = (157, 167, 191)

# ---------------------------------------------------------------------------------------------
# Window geometry, from the layout: the places below are where the painter puts the pieces and
# where the form's controls sit.
#
# Cross-sections of the 640 x 480 window, from its edge inwards:
#   top bar, rows        0 outline, 1-2 rim, 3-4 flat, 5-6 link panel wall, 7-41 panel,
#                        42-43 panel wall, 44 flat, 45-47 page edge (right of the slant: flat
#                        from row 3 to 44, with the strip in rows 8-39)
#   left border, columns 0 outline, 1-2 rim, 3-8 flat, 9-11 page edge
#   right border         638 outline, 636-637 rim, 630-635 flat, 627-629 page edge
#   bottom band, rows    400-402 page edge, 403-404 flat, 405-406 text panel wall,
#                        407-471 panel, 472-473 wall, 474-475 flat, 476-477 rim, 478 outline
# Column 639 and row 479 lie outside the window region and stay white.

WIDTH, HEIGHT = LAYOUT["Window"]
WINDOW_ELLIPSE = LAYOUT["WindowEllipse"][0]
_page_left, _page_top, _page_width, _page_height = box("PageArea")
# The page panel: left, top, right, bottom (exclusive).
PAGE = (_page_left, _page_top, _page_left + _page_width, _page_top + _page_height)
STRIP_LEFT = LAYOUT["StripLeft"][0]
STRIP_TOP, STRIP_HEIGHT = LAYOUT["StripBand"]
STRIP_BOTTOM = STRIP_TOP + STRIP_HEIGHT
STRIP_UNIT = LAYOUT["FlagUnit"][0]  # the painted strip's pixels per unit
STRIP_CAP = LAYOUT["StripCapWidth"][0]
STRIP_EDGE_ROWS = LAYOUT["StripEdgeRows"][0]
BACK_SOCKET = box("BackSocket")  # the back button's socket piece
BACK_CENTRE = centre("BackButton")
CLOSE_CENTRE = centre("CloseButton")
SOCKET_RADIUS = 15.5
CORNER_RADIUS = WINDOW_ELLIPSE / 2  # the rim follows the region's corner ellipse
DESCRIPTION = box("DescriptionBox")
STRETCHED_ROWS = runs("StretchedRows")
STRETCHED_COLUMNS = runs("StretchedColumns")

PIECES = {
    3001: box("TopLeftCorner"),
    3002: box("BottomLeftCorner"),
    3003: box("TopRightCorner"),
    3004: box("BottomRightCorner"),
    3005: box("LinkPanelEnd"),
}


def _region_insets(ellipse):
    """How far each of the top rows of the window region is cut in, counted from the outer edge.

    The same half-pixel ellipse walk that shapes the window, so the white outside the frame
    lines up with the pixels the region removes."""
    axis = ellipse - 1
    rows = ellipse // 2
    insets = [0] * rows
    inset = 0

    def inside(dx, dy):
        limit = axis * axis * axis * axis
        return (
            axis * axis * (dx - 1) ** 2 + axis * axis * dy * dy <= limit
            or axis * axis * dx * dx + axis * axis * (dy - 1) ** 2 <= limit
        )

    for row in range(rows - 1, -1, -1):
        dy = axis - 2 * row
        while not inside(axis - 2 * inset, dy):
            inset += 1
        insets[row] = inset
    return insets


_INSETS = _region_insets(WINDOW_ELLIPSE)


def in_region(x, y):
    """Whether the pixel is inside the window's rounded region, which leaves out the last column and row."""
    if x < 0 or y < 0 or x >= WIDTH - 1 or y >= HEIGHT - 1:
        return False
    row = y if y < len(_INSETS) else (HEIGHT - 2 - y if y > HEIGHT - 2 - len(_INSETS) else None)
    if row is None:
        return True
    cut = _INSETS[row]
    return cut <= x <= WIDTH - 2 - cut


def on_region_edge(x, y):
    return in_region(x, y) and not (
        in_region(x - 1, y) and in_region(x + 1, y) and in_region(x, y - 1) and in_region(x, y + 1)
    )


# ---------------------------------------------------------------------------------------------
# Shapes. depth() gives, for a point, its distance inside the shape's outline and the outward
# normal of the nearest part of the outline; the normal decides light or shadow.


class RoundedRect:
    def __init__(self, left, top, right, bottom, radii):
        self.l, self.t, self.r, self.b = left, top, right, bottom
        self.tl, self.tr, self.br, self.bl = radii

    def contains(self, x, y):
        if not (self.l <= x < self.r and self.t <= y < self.b):
            return False
        for cx, cy, rad, sx, sy in self._corners():
            if (x - cx) * sx > 0 and (y - cy) * sy > 0:
                return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
        return True

    def _corners(self):
        return (
            (self.l + self.tl, self.t + self.tl, self.tl, -1, -1),
            (self.r - self.tr, self.t + self.tr, self.tr, 1, -1),
            (self.r - self.br, self.b - self.br, self.br, 1, 1),
            (self.l + self.bl, self.b - self.bl, self.bl, -1, 1),
        )

    def depth(self, x, y):
        # In a corner's quarter the arc is nearest; elsewhere the nearest straight side.
        for cx, cy, rad, sx, sy in self._corners():
            if (x - cx) * sx > 0 and (y - cy) * sy > 0:
                dist = math.sqrt((x - cx) ** 2 + (y - cy) ** 2)
                return rad - dist, ((x - cx) / dist, (y - cy) / dist)
        return min(
            (y - self.t, (0.0, -1.0)),
            (self.b - y, (0.0, 1.0)),
            (x - self.l, (-1.0, 0.0)),
            (self.r - x, (1.0, 0.0)),
            key=lambda c: c[0],
        )


class SlantCut:
    """A rounded rectangle whose right end is cut off by a slanted line."""

    def __init__(self, rect, top_x, bottom_x):
        self.rect = rect
        # The line runs from (top_x, rect.t) to (bottom_x, rect.b); the shape keeps its left side.
        dx, dy = bottom_x - top_x, rect.b - rect.t
        length = math.sqrt(dx * dx + dy * dy)
        self.normal = (dy / length, -dx / length)
        self.offset = self.normal[0] * top_x + self.normal[1] * rect.t

    def _cut_depth(self, x, y):
        return self.offset - (self.normal[0] * x + self.normal[1] * y)

    def contains(self, x, y):
        return self.rect.contains(x, y) and self._cut_depth(x, y) > 0

    def depth(self, x, y):
        d, n = self.rect.depth(x, y)
        cut = self._cut_depth(x, y)
        return (cut, self.normal) if cut < d else (d, n)


class Circle:
    def __init__(self, cx, cy, radius):
        self.cx, self.cy, self.radius = cx, cy, radius

    def contains(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.radius**2

    def depth(self, x, y):
        dist = math.sqrt((x - self.cx) ** 2 + (y - self.cy) ** 2)
        if dist == 0:
            return self.radius, (0.0, 0.0)
        return self.radius - dist, ((x - self.cx) / dist, (y - self.cy) / dist)


def lit_share(facing):
    """1 for a surface that faces the light (top left), 0 for one facing away, blended between."""
    return min(1.0, max(0.0, (1.0 - facing[0] - facing[1]) / 2.0))


def bevel(bands_lit, bands_dark, band, facing):
    return mix(lin(bands_dark[band]), lin(bands_lit[band]), lit_share(facing))


# ---------------------------------------------------------------------------------------------
# The whole frame.

# The outer rim's inner bands follow a circle concentric with the region's corners.
OUTER = RoundedRect(0, 0, WIDTH - 1, HEIGHT - 1, (CORNER_RADIUS,) * 4)
# Recessed link panel: rounded at the left around the logo, concentric with the window corner,
# and cut off at the right by the slant that steps down to the button bar.
LINK_PANEL = SlantCut(RoundedRect(5, 5, 300, 44, (17.5, 0, 0, 17.5)), 224.0, 208.0)
# Recessed description panel along the bottom: its two-pixel walls just clear the description box.
TEXT_PANEL = RoundedRect(5, DESCRIPTION[1] - 2, WIDTH - 6, DESCRIPTION[1] + DESCRIPTION[3] + 2, (17.5,) * 4)
CLOSE_SOCKET = Circle(*CLOSE_CENTRE, SOCKET_RADIUS)
BACK = Circle(*BACK_CENTRE, SOCKET_RADIUS)


def strip_shape(units):
    return RoundedRect(
        STRIP_LEFT - STRIP_CAP, STRIP_TOP, STRIP_LEFT + STRIP_UNIT * units + STRIP_CAP, STRIP_BOTTOM, (2.0,) * 4
    )


def _page_edge(x, y):
    """The sunken edge around the page panel, square-cornered and drawn pixel by pixel.

    At the top right the right side owns the diagonal and at the bottom left the left side, so
    that the pixel rows and columns the painter stretches along the page are pure side colours."""
    left, top, right, bottom = PAGE
    ox = left - x if x < left else (x - right + 1 if x >= right else 0)
    oy = top - y if y < top else (y - bottom + 1 if y >= bottom else 0)
    band = max(ox, oy)
    if band == 0 or band > 3:
        return None
    vertical = ox > oy or (ox == oy and ((x >= right and y < top) or (x < left and y >= bottom)))
    if vertical:
        lit = x >= right
    else:
        lit = y >= bottom
    return (PAGE_EDGE_LIT if lit else PAGE_EDGE_DARK)[band - 1]


def _sunken(shape, x, y, floor):
    d, n = shape.depth(x, y)
    if d < 2:
        band = 0 if d < 1 else 1
        return bevel(WALL_LIT, WALL_DARK, band, (-n[0], -n[1]))
    return lin(floor)


def frame_sample(x, y, strip, back):
    d, n = OUTER.depth(x, y)
    if d < 3:
        return bevel(RIM_LIT, RIM_DARK, 0 if d < 2 else 1, n)
    if back and BACK.contains(x, y):
        return _sunken(BACK, x, y, SOCKET_FLOOR)
    if strip and strip.contains(x, y):
        return _sunken(strip, x, y, FRAME)
    if CLOSE_SOCKET.contains(x, y):
        return _sunken(CLOSE_SOCKET, x, y, SOCKET_FLOOR)
    for panel in (LINK_PANEL, TEXT_PANEL):
        if panel.contains(x, y):
            return _sunken(panel, x, y, FRAME)
    return lin(FRAME)


SUPERSAMPLE = 8


def supersample(sample, px, py, n=SUPERSAMPLE):
    """The average of an n x n grid of samples over the pixel, in linear light.

    A pixel whose corners and centre agree is taken as flat: every edge drawn here is at
    least a pixel wide, so none can slip between them."""
    probe = [
        sample(px + fx, py + fy) for fx, fy in ((0.02, 0.02), (0.98, 0.02), (0.02, 0.98), (0.98, 0.98), (0.5, 0.5))
    ]
    if all(p == probe[0] for p in probe):
        return probe[0]
    acc = [0.0, 0.0, 0.0]
    for j in range(n):
        for i in range(n):
            c = sample(px + (i + 0.5) / n, py + (j + 0.5) / n)
            acc[0] += c[0]
            acc[1] += c[1]
            acc[2] += c[2]
    return (acc[0] / (n * n), acc[1] / (n * n), acc[2] / (n * n))


def frame_pixel(px, py, strip_units=0, back=False):
    """The frame's colour at one window pixel; white outside the region and on the page."""
    if not in_region(px, py):
        return WHITE
    if on_region_edge(px, py):
        return OUTLINE
    edge = _page_edge(px, py)
    if edge:
        return edge
    left, top, right, bottom = PAGE
    if left <= px < right and top <= py < bottom:
        return WHITE
    strip = strip_shape(strip_units) if strip_units else None
    return to_srgb(supersample(lambda x, y: frame_sample(x, y, strip, back), px, py))


def frame_area(left, top, width, height, strip_units=0, back=False):
    return [[frame_pixel(left + x, top + y, strip_units, back) for x in range(width)] for y in range(height)]


# ---------------------------------------------------------------------------------------------
# Round button faces and the logo. Their transparent colour fills everything outside the
# drawing; where a drawing's edge is anti-aliased it blends towards what shows behind it in the
# window (the socket floor or the frame), never towards the transparent colour.


def in_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.sqrt((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2)


def render_face(size, sample, transparent, behind, n=SUPERSAMPLE):
    """sample(x, y) gives a linear colour, or None where the face is not drawn."""
    rows = []
    behind_linear = lin(behind)
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for j in range(n):
                for i in range(n):
                    c = sample(px + (i + 0.5) / n, py + (j + 0.5) / n)
                    if c is None:
                        c = behind_linear
                    else:
                        covered += 1
                    acc = [a + b for a, b in zip(acc, c)]
            if covered == 0:
                row.append(transparent)
                continue
            colour = to_srgb([a / (n * n) for a in acc])
            if colour == transparent:
                # Never let a drawn pixel vanish with the background.
                colour = (colour[0], colour[1], colour[2] ^ 1)
            row.append(colour)
        rows.append(row)
    return rows


BUTTON_RADIUS = 12.0
RED_BUTTON = {"light": (246, 112, 96), "base": (214, 38, 36), "dark": (134, 12, 16), "rim": (104, 8, 14)}
GREEN_BUTTON = {"light": (150, 226, 120), "base": (52, 164, 62), "dark": (22, 100, 36), "rim": (14, 76, 28)}


def button_sample(colours, glyph, glyph_colour):
    c = BUTTON_RADIUS

    def sample(x, y):
        dx, dy = x - c, y - c
        dist = math.sqrt(dx * dx + dy * dy)
        if dist > BUTTON_RADIUS:
            return None
        if glyph(x, y):
            return lin(glyph_colour)
        if dist > BUTTON_RADIUS - 1.25:
            return lin(colours["rim"])
        # A gently domed face lit from the top left, with a soft highlight.
        slope = (dx + dy) / (BUTTON_RADIUS * math.sqrt(2))
        base = lin(colours["base"])
        face = (
            mix(base, lin(colours["dark"]), slope * 0.9)
            if slope > 0
            else mix(base, lin(colours["light"]), -slope * 0.55)
        )
        hx, hy = x - (c - 3.6), y - (c - 4.4)
        glow = max(0.0, 1.0 - math.sqrt(hx * hx * 0.8 + hy * hy * 1.6) / 4.6)
        return mix(face, lin(colours["light"]), glow * 0.7)

    return sample


def cross_glyph(x, y):
    c, reach, half = BUTTON_RADIUS, 4.6, 1.45
    return (
        segment_distance(x, y, c - reach, c - reach, c + reach, c + reach) <= half
        or segment_distance(x, y, c - reach, c + reach, c + reach, c - reach) <= half
    )


ARROW = [(5.0, 12.0), (11.5, 5.5), (11.5, 10.0), (18.5, 10.0), (18.5, 14.0), (11.5, 14.0), (11.5, 18.5)]


def arrow_glyph(x, y):
    return in_polygon(ARROW, x, y)


def button_face(button, colours, glyph, glyph_colour, transparent):
    return render_face(box(button)[2], button_sample(colours, glyph, glyph_colour), transparent, SOCKET_FLOOR)


# The logo: a red V on a light disc in a dark blue ring, read as a disc.
LOGO_V = [(8.6, 8.4), (12.9, 8.4), (16.0, 17.6), (19.1, 8.4), (23.4, 8.4), (16.0, 26.4)]


def logo_sample(red, blue, face):
    def sample(x, y):
        dist = math.sqrt((x - 16.0) ** 2 + (y - 16.0) ** 2)
        if dist > 15.5:
            return None
        if dist >= 12.4:
            return lin(blue)
        if in_polygon(LOGO_V, x, y):
            return lin(red)
        return lin(face)

    return sample


def logo_face(red, blue, face, transparent):
    # It sits on the recessed link panel, so its edges blend towards the frame colour.
    return render_face(box("LogoButton")[2], logo_sample(red, blue, face), transparent, FRAME)


# ---------------------------------------------------------------------------------------------
# Flags: drawn inside a one-pixel white border.


def bordered_flag(draw):
    width, height = LAYOUT["Flag"]
    rows = [[WHITE] * width for _ in range(height)]
    for y in range(height - 2):
        for x in range(width - 2):
            rows[y + 1][x + 1] = draw(x, y)
    return rows


def stripes(colours, heights):
    def draw(x, y):
        edge = 0
        for colour, height in zip(colours, heights):
            edge += height
            if y < edge:
                return colour
        return colours[-1]

    return draw


UK_BLUE, UK_RED = (1, 33, 105), (200, 16, 46)


def union_flag(x, y):
    """One pixel of the Union Flag at 38 x 22.

    The crosses are placed on whole pixels so their edges stay sharp: St George's red cross four
    pixels wide with a one-pixel white border, symmetric about the flag's centre lines. The
    saltires are measured on the flag's 60 x 30 construction grid, squeezed to 38 x 22: white
    six units wide, and St Patrick's red two units wide on one side of each diagonal, turning
    round the centre (below the diagonal in the upper hoist, then above it in the upper fly, and
    so on), each pixel taking the colour that covers most of it."""
    if 17 <= x <= 20 or 9 <= y <= 12:
        return UK_RED
    if 16 <= x <= 21 or 8 <= y <= 13:
        return WHITE
    n = 8
    votes = {UK_BLUE: 0, WHITE: 0, UK_RED: 0}
    for j in range(n):
        for i in range(n):
            u = (x + (i + 0.5) / n) * 60.0 / 38.0
            v = (y + (j + 0.5) / n) * 30.0 / 22.0
            votes[_saltire(u, v)] += 1
    return max(votes, key=lambda c: (votes[c], c == UK_RED, c == WHITE))


def _saltire(u, v):
    root5 = math.sqrt(5.0)
    if (u < 30) == (v < 15):
        across = (2 * v - u) / root5  # from the diagonal through the hoist top, downwards positive
        red = 0 <= across <= 2 if u < 30 else -2 <= across <= 0
    else:
        across = (u + 2 * v - 60) / root5  # from the other diagonal, downwards positive
        red = -2 <= across <= 0 if u >= 30 else 0 <= across <= 2
    if red:
        return UK_RED
    if abs(across) <= 3:
        return WHITE
    return UK_BLUE


# ---------------------------------------------------------------------------------------------
# Windows bitmap files: BITMAPFILEHEADER, BITMAPINFOHEADER, bottom-up rows padded to four bytes.

PIXELS_PER_METRE = 3780  # 96 dots per inch


def bmp24(rows):
    return pictures.bmp24(rows, PIXELS_PER_METRE)


def bmp8(rows, palette):
    return pictures.bmp8(rows, palette, PIXELS_PER_METRE)


# ---------------------------------------------------------------------------------------------


def frame_pieces():
    pieces = {number: frame_area(*place) for number, place in PIECES.items()}
    # The strip's end caps, cut from a one-unit strip.
    pieces[3006] = frame_area(STRIP_LEFT - STRIP_CAP, STRIP_TOP, STRIP_CAP, STRIP_HEIGHT, strip_units=1)
    pieces[3007] = frame_area(STRIP_LEFT + STRIP_UNIT, STRIP_TOP, STRIP_CAP, STRIP_HEIGHT, strip_units=1)
    pieces[3008] = frame_area(*BACK_SOCKET, back=True)
    return pieces


def check_seams(p):
    """The painter's stretched rows and columns must continue the pieces they meet."""
    problems = []

    def expect(what, got, wanted):
        if got != wanted:
            problems.append(what)

    def expect_all(what, pixels, colour):
        # Pixels between the pieces (None) are the painter's own fills and runs.
        if any(c is not None and c != colour for c in pixels):
            problems.append(what)

    def at(x, y):
        """The pixel of the piece 3001 to 3005 that covers the window pixel; None between them."""
        for number, (left, top, width, height) in PIECES.items():
            if left <= x < left + width and top <= y < top + height:
                return p[number][y - top][x - left]
        return None

    # A run repeats the pixel before it, left of each row or above each column. Whatever piece
    # it is painted over, and the piece at its far end, must show that pixel too.
    for x, y, rows, length in STRETCHED_ROWS:
        for row in range(y, y + rows):
            source, run = at(x - 1, row), [at(x + i, row) for i in range(length + 1)]
            if source is None or run[-1] is None:
                problems.append(f"row {row} from column {x} does not join two pieces")
            expect_all(f"row {row} from column {x}", run, source)
    for x, y, columns, length in STRETCHED_COLUMNS:
        for column in range(x, x + columns):
            source, run = at(column, y - 1), [at(column, y + i) for i in range(length + 1)]
            if source is None or run[-1] is None:
                problems.append(f"column {column} from row {y} does not join two pieces")
            expect_all(f"column {column} from row {y}", run, source)
    # The flat fills meet the pieces beside them in the flat colour, except along a stretched row.
    for name in ("LinkPanelFill", "ButtonBarFill", "DescriptionPanelFill"):
        left, top, width, height = box(name)
        for row in range(top, top + height):
            if not any(
                ry <= row < ry + rows and rx < left + width and left < rx + length
                for rx, ry, rows, length in STRETCHED_ROWS
            ):
                expect(f"beside {name}, row {row}", [at(left - 1, row), at(left + width, row)], [FRAME] * 2)
    # The description box covers the bottom panel's middle, so the panel is flat at its sides.
    left, top, width, height = DESCRIPTION
    expect(
        "beside the description box",
        [(at(left - 1, y), at(left + width, y)) for y in range(top, top + height)],
        [(FRAME, FRAME)] * height,
    )
    # The back socket piece overlaps the pieces under it; both show the flat colour there.
    left, top, width, height = BACK_SOCKET
    under = [at(x, y) for y in range(top, top + height) for x in range(left, left + width)]
    expect_all("under the back socket", under, FRAME)
    socket = p[3008]
    expect(
        "3008 border",
        socket[0] + socket[-1] + [row[0] for row in socket] + [row[-1] for row in socket],
        [FRAME] * (2 * width + 2 * height),
    )
    # The strip's edge rows are stretched from the left cap's last column and end in the right
    # cap; between them the strip is flat.
    cap, end, edge = [row[-1] for row in p[3006]], [row[0] for row in p[3007]], STRIP_EDGE_ROWS
    expect("3007 left column", end[:edge] + end[STRIP_HEIGHT - edge :], cap[:edge] + cap[STRIP_HEIGHT - edge :])
    expect("strip inside", cap[edge : STRIP_HEIGHT - edge], [FRAME] * (STRIP_HEIGHT - 2 * edge))
    return problems


def bitmaps():
    out = {}
    out[1002] = bmp24(bordered_flag(stripes([WHITE, (220, 20, 60)], [11, 11])))
    out[1003] = bmp24(bordered_flag(union_flag))
    german = bordered_flag(stripes([BLACK, (221, 0, 0), (255, 206, 0)], [7, 8, 7]))
    out[1004] = bmp8(german, [WHITE, BLACK, (221, 0, 0), (255, 206, 0)])
    out[1005] = bmp24(bordered_flag(stripes([WHITE, (0, 57, 166), (213, 43, 30)], [7, 8, 7])))

    # The hover face lights the same logo up.
    out[2001] = bmp24(logo_face((200, 22, 40), (20, 40, 108), (244, 246, 251), WHITE))
    out[2002] = bmp24(logo_face((230, 40, 56), (32, 70, 160), (255, 253, 240), (192, 192, 192)))
    out[2003] = bmp24(button_face("CloseButton", RED_BUTTON, cross_glyph, BLACK, WHITE))
    out[2004] = bmp24(button_face("CloseButton", RED_BUTTON, cross_glyph, WHITE, BLACK))
    out[2005] = bmp24(button_face("BackButton", GREEN_BUTTON, arrow_glyph, BLACK, (255, 0, 255)))
    out[2006] = bmp24(button_face("BackButton", GREEN_BUTTON, arrow_glyph, WHITE, (255, 0, 255)))

    pieces = frame_pieces()
    problems = check_seams(pieces)
    if problems:
        raise SystemExit("frame pieces do not join: " + ", ".join(problems))
    for number, rows in pieces.items():
        out[number] = bmp24(rows)
    return out


def outline():
    """The window region as in_region() sees it: a line of '1' (inside) and '0' a pixel row."""
    return "".join("".join("1" if in_region(x, y) else "0" for x in range(WIDTH)) + "\n" for y in range(HEIGHT))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the menu's built-in bitmaps.")
    what = parser.add_mutually_exclusive_group()
    # Another output folder is for trying pictures out; the resource file keeps pointing here.
    what.add_argument(
        "folder",
        nargs="?",
        metavar="OUTPUT-FOLDER",
        default=os.path.join(here, "bitmaps"),
        help="where to write <number>.bmp (default: bitmaps/ beside this script)",
    )
    what.add_argument("--outline", metavar="FILE", help="write the window region's mask instead, and draw nothing")
    args = parser.parse_args()
    if args.outline:
        with open(args.outline, "w", encoding="ascii", newline="\n") as f:
            f.write(outline())
        return
    os.makedirs(args.folder, exist_ok=True)
    files = bitmaps()
    for number, data in sorted(files.items()):
        with open(os.path.join(args.folder, f"{number}.bmp"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
