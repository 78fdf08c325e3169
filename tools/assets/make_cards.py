#!/usr/bin/env python3
"""Draws the card art and the table icons.

    python3 tools/assets/make_cards.py          # from the repository root; needs python3 only

Writes, all from shapes defined in this file:
  assets/cards/<key>.svg           the 24 card faces (keys 9..14 + s/c/d/h), Russian index letters
  assets/cards/cards_en/<key>.svg  jack to ace with English index letters
  assets/cards/cover.svg           the card body
  assets/cards/back.svg            the card back, a lattice of rhombi
  assets/images/deck.png           the atlas: a card shadow and the twelve court figures
  assets/cards/deck.json           the atlas frames
  assets/images/status/<name>.png  the 48 × 48 status icons: seat plates, round-over headline
  assets/images/icons/<name>.svg   the small interface icons

The vector files are SVG Tiny 1.2 (no patterns, filters, masks, clipping or text): index letters
are stroked centre lines and every pip is a path, so they render the same everywhere. The PNGs
come from a small scanline filler with exact horizontal and 4× vertical coverage, written by hand
(zlib + struct). The output is the same byte for byte on every run.

Geometry, in card units: the body is 90 × 135, the face 84 × 129 at (3, 3). A court figure frame
is 76 × 61 at (7, 6) and again, turned 180°, at the bottom; so on the face the figure panel is
x 13..71 and the top half ends at y 64, where the face draws a divider over the one-unit seam.
"""
import json
import math
import re
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CARDS = ROOT / "assets" / "cards"
IMAGES = ROOT / "assets" / "images"

SUITS = "scdh"
RANKS = (9, 10, 11, 12, 13, 14)
COURTS = (11, 12, 13)
BLACK = "#1B1B1B"
RED = "#C8202F"
IVORY = "#FBF8F0"
FACE_W, FACE_H = 84, 129
FRAME_SCALE = 3  # atlas pixels per card unit: a figure frame is 228 × 183


def suit_colour(suit):
    return RED if suit in "dh" else BLACK


# ---------------------------------------------------------------------------------------------
# Paths: a shape is a list of contours, each a list of segments ("M", p), ("L", p) and
# ("C", c1, c2, p). The same shapes are written into the SVG files and rasterised into the PNGs.

def parse(d):
    """Absolute M/L/H/V/C/Q/Z path data into a shape; Q becomes C."""
    tokens = re.findall(r"[MLHVCQZ]|[-+]?(?:\d+\.?\d*|\.\d+)", d)
    shape, contour, pos, i, op = [], None, (0.0, 0.0), 0, None

    def num():
        nonlocal i
        i += 1
        return float(tokens[i - 1])

    while i < len(tokens):
        if tokens[i].isalpha():
            op = tokens[i]
            i += 1
            if op == "Z":
                continue
        if op == "M":
            pos = (num(), num())
            contour = [("M", pos)]
            shape.append(contour)
            op = "L"  # further pairs after M are line segments
        elif op == "L":
            pos = (num(), num())
            contour.append(("L", pos))
        elif op == "H":
            pos = (num(), pos[1])
            contour.append(("L", pos))
        elif op == "V":
            pos = (pos[0], num())
            contour.append(("L", pos))
        elif op == "C":
            c1, c2, pos = (num(), num()), (num(), num()), (num(), num())
            contour.append(("C", c1, c2, pos))
        elif op == "Q":
            q, end = (num(), num()), (num(), num())
            c1 = (pos[0] + 2 / 3 * (q[0] - pos[0]), pos[1] + 2 / 3 * (q[1] - pos[1]))
            c2 = (end[0] + 2 / 3 * (q[0] - end[0]), end[1] + 2 / 3 * (q[1] - end[1]))
            pos = end
            contour.append(("C", c1, c2, pos))
        else:
            raise ValueError("bad path data: " + d)
    return shape


def ellipse(cx, cy, rx, ry):
    k = 0.5523
    return [[("M", (cx + rx, cy)),
             ("C", (cx + rx, cy + k * ry), (cx + k * rx, cy + ry), (cx, cy + ry)),
             ("C", (cx - k * rx, cy + ry), (cx - rx, cy + k * ry), (cx - rx, cy)),
             ("C", (cx - rx, cy - k * ry), (cx - k * rx, cy - ry), (cx, cy - ry)),
             ("C", (cx + k * rx, cy - ry), (cx + rx, cy - k * ry), (cx + rx, cy))]]


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h):
    return [[("M", (x, y)), ("L", (x + w, y)), ("L", (x + w, y + h)), ("L", (x, y + h))]]


def polygon(points):
    return [[("M", points[0])] + [("L", p) for p in points[1:]]]


IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def place(x, y, size=1.0, angle=0.0, sx=None):
    """Scale (by sx across and size down), rotate by angle degrees, then move to (x, y)."""
    co, si = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    sx = size if sx is None else sx
    return (co * sx, si * sx, -si * size, co * size, x, y)


def apply(m, p):
    return (m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5])


def transform(shape, m):
    return [[(seg[0],) + tuple(apply(m, p) for p in seg[1:]) for seg in contour]
            for contour in shape]


def reverse_contour(contour):
    points = [seg[-1] for seg in contour]
    out = [("M", points[-1])]
    for k in range(len(contour) - 1, 0, -1):
        seg, start = contour[k], points[k - 1]
        out.append(("L", start) if seg[0] == "L" else ("C", seg[2], seg[1], start))
    return out


def signed_area(points):
    return sum(points[i - 1][0] * p[1] - p[0] * points[i - 1][1] for i, p in enumerate(points)) / 2


def unite(*shapes):
    """Contours turned one way, so that overlapping parts join under the non-zero rule."""
    out = []
    for shape in shapes:
        for contour in shape:
            out.append(contour if signed_area(flatten([contour])[0]) >= 0
                       else reverse_contour(contour))
    return out


def with_hole(outer, hole):
    """A contour with a hole under the non-zero rule: the hole runs the other way."""
    return unite(outer) + [reverse_contour(c) for c in unite(hole)]


def flatten(shape, m=IDENTITY, step=1.5):
    """Polygons approximating the shape; curves cut into pieces about `step` long after m."""
    polys = []
    for contour in shape:
        pts = []
        for seg in contour:
            if seg[0] in "ML":
                pts.append(apply(m, seg[1]))
                continue
            p0 = pts[-1]
            p1, p2, p3 = (apply(m, q) for q in seg[1:])
            length = math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3)
            n = max(3, min(48, math.ceil(length / step)))
            for k in range(1, n + 1):
                t = k / n
                s = 1 - t
                pts.append((s * s * s * p0[0] + 3 * s * s * t * p1[0] + 3 * s * t * t * p2[0]
                            + t * t * t * p3[0],
                            s * s * s * p0[1] + 3 * s * s * t * p1[1] + 3 * s * t * t * p2[1]
                            + t * t * t * p3[1]))
        if len(pts) > 2 and math.dist(pts[0], pts[-1]) < 1e-9:
            pts.pop()
        polys.append(pts)
    return polys


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def path_data(shape, closed=True):
    out = []
    for contour in shape:
        for seg in contour:
            out.append(seg[0] + " ".join(f"{fmt(p[0])} {fmt(p[1])}" for p in seg[1:]))
        if closed:
            out.append("Z")
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Suit shapes in a unit box centred on the origin, y pointing down, about 1 wide and 1 high.

HEART = parse("M0 .5 C-.1 .36 -.5 .12 -.5 -.17 C-.5 -.37 -.37 -.48 -.24 -.48"
              " C-.12 -.48 -.03 -.41 0 -.3 C.03 -.41 .12 -.48 .24 -.48 C.37 -.48 .5 -.37 .5 -.17"
              " C.5 .12 .1 .36 0 .5 Z")
SPADE = parse("M0 -.5 C.12 -.33 .5 -.12 .5 .12 C.5 .29 .38 .38 .25 .38 C.15 .38 .07 .33 .03 .26"
              " C.05 .37 .1 .45 .19 .5 L-.19 .5 C-.1 .45 -.05 .37 -.03 .26"
              " C-.07 .33 -.15 .38 -.25 .38 C-.38 .38 -.5 .29 -.5 .12 C-.5 -.12 -.12 -.33 0 -.5 Z")
DIAMOND = parse("M0 -.5 Q.14 -.2 .4 0 Q.14 .2 0 .5 Q-.14 .2 -.4 0 Q-.14 -.2 0 -.5 Z")
CLUB = unite(circle(0, -.25, .22), circle(-.26, .09, .22), circle(.26, .09, .22),
             polygon([(0, -.2), (-.2, .1), (0, .18), (.2, .1)]),
             parse("M-.05 .05 C-.04 .3 -.1 .43 -.19 .5 L.19 .5 C.1 .43 .04 .3 .05 .05 Z"))
SUIT_SHAPES = {"s": unite(SPADE), "c": CLUB, "d": unite(DIAMOND), "h": unite(HEART)}


def pip(suit, x, y, size, angle=0.0):
    return transform(SUIT_SHAPES[suit], place(x, y, size, angle))


# ---------------------------------------------------------------------------------------------
# Index glyphs: stroked centre lines in a box 0..width across, 0..10 down (Д reaches to 12).

GLYPHS = {
    "9": (6, "M5.3 3.6 C5.3 5.6 4.3 7.2 3 7.2 C1.7 7.2 .7 5.6 .7 3.6 C.7 1.6 1.7 0 3 0"
             " C4.3 0 5.3 1.6 5.3 3.6 L5.3 6.2 C5.3 8.6 4.3 10 2.9 10 C1.9 10 1.2 9.5 .8 8.6"),
    "1": (4, "M.4 2 L2.8 0 L2.8 10"),
    "0": (6, "M3 0 C4.5 0 5.4 2.2 5.4 5 C5.4 7.8 4.5 10 3 10 C1.5 10 .6 7.8 .6 5"
             " C.6 2.2 1.5 0 3 0"),
    "В": (6, "M.7 5 L3.6 5 C5 5 5.8 5.9 5.8 7.5 C5.8 9.1 5 10 3.6 10 L.7 10 L.7 0 L3.3 0"
             " C4.6 0 5.3 .8 5.3 2.4 C5.3 4 4.6 5 3.4 5"),
    "Д": (6, "M.9 10 C1.7 7.5 1.9 3.5 1.9 0 L5.3 0 L5.3 10 M-.2 11.8 L-.2 10 L6.3 10 L6.3 11.8"),
    "К": (6, "M.7 0 L.7 10 M5.5 0 L1 5 L5.8 10"),
    "Т": (6, "M0 0 L6 0 M3 0 L3 10"),
    "J": (6, "M2 0 L5.4 0 M4.4 0 L4.4 7.2 C4.4 9 3.5 10 2.3 10 C1.1 10 .4 9 .4 7.6"),
    "Q": (6, "M3 0 C4.6 0 5.6 2.2 5.6 5 C5.6 7.8 4.6 10 3 10 C1.4 10 .4 7.8 .4 5 C.4 2.2 1.4 0 3 0"
             " M3.7 7.3 L5.9 10.4"),
    "K": (6, "M.7 0 L.7 10 M5.5 0 L1 5 L5.8 10"),
    "A": (6, "M0 10 L3 0 L6 10 M1.2 6.6 L4.8 6.6"),
}
INDEX_LABELS = {
    "ru": {9: "9", 10: "10", 11: "В", 12: "Д", 13: "К", 14: "Т"},
    "en": {9: "9", 10: "10", 11: "J", 12: "Q", 13: "K", 14: "A"},
}
INDEX_X, INDEX_TOP, INDEX_PIP_Y, INDEX_PIP = 6.5, 3.4, 22.6, 7.6
GLYPH_SIZE, GLYPH_STROKE = 1.12, 1.7


def label_shape(label):
    """The label's centre lines placed in the top-left index column."""
    squeeze = 0.8 if len(label) > 1 else 1.0  # "10" must fit the same column as one letter
    width = sum(GLYPHS[ch][0] for ch in label) * squeeze * GLYPH_SIZE
    x = INDEX_X - width / 2
    shape = []
    for ch in label:
        w, d = GLYPHS[ch]
        shape += transform(parse(d), place(x, INDEX_TOP, GLYPH_SIZE, 0, squeeze * GLYPH_SIZE))
        x += w * squeeze * GLYPH_SIZE
    return shape


def turned(shape):
    """The same marks turned 180° about the face centre, for the bottom-right corner."""
    return transform(shape, (-1, 0, 0, -1, FACE_W, FACE_H))


# ---------------------------------------------------------------------------------------------
# SVG writers.

def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            + "".join(line + "\n" for line in body) + "</svg>\n")


def svg_fill(shape, colour):
    return f'<path fill="{colour}" d="{path_data(shape)}"/>'


def face_svg(rank, suit, lang):
    colour = suit_colour(suit)
    label = label_shape(INDEX_LABELS[lang][rank])
    index_pips = pip(suit, INDEX_X, INDEX_PIP_Y, INDEX_PIP)
    body = [f'<path fill="none" stroke="{colour}" stroke-width="{GLYPH_STROKE}" '
            f'stroke-linecap="round" stroke-linejoin="round" '
            f'd="{path_data(label + turned(label), closed=False)}"/>']
    marks = index_pips + turned(index_pips)
    cx, cy = FACE_W / 2, FACE_H / 2
    if rank in (9, 10):
        size = 15
        spots = [(x, y) for x in (25, 59) for y in (20, 20 + 29.67, 20 + 2 * 29.67, 109)]
        spots += [(cx, cy)] if rank == 9 else [(cx, 34.8), (cx, FACE_H - 34.8)]
        for x, y in spots:
            marks += pip(suit, x, y, size, 180 if y > cy + 0.1 else 0)
    elif rank == 14:
        marks += pip(suit, cx, cy, 40)
    else:
        # The figure from the atlas shows through; the face adds its frame and covers the seam
        # between the two halves of the figure with a divider.
        body.append(f'<rect x="13" y="3.5" width="58" height="122" fill="none" '
                    f'stroke="{colour}" stroke-width="0.7"/>')
        marks += rect(13, 63.7, 58, 1.6)
    body.append(svg_fill(marks, colour))
    return svg(FACE_W, FACE_H, body)


def cover_svg():
    return svg(90, 135, ['<rect x="0.4" y="0.4" width="89.2" height="134.2" rx="7.1" '
                         f'fill="{IVORY}" stroke="#9A9488" stroke-width="0.8"/>'])


def clip_to_box(points, x0, y0, x1, y1):
    """Sutherland–Hodgman clipping of a convex polygon to a rectangle."""
    def cut(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda q, p: (x, q[1] + (p[1] - q[1]) * (x - q[0]) / (p[0] - q[0]))

    def at_y(y):
        return lambda q, p: (q[0] + (p[0] - q[0]) * (y - q[1]) / (p[1] - q[1]), y)

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        points = cut(points, inside, cross)
        if not points:
            break
    return points


def back_svg():
    # A deep red panel tiled with rhombi in two reds: a rhombus centred on every lattice point
    # and on every cell centre tiles the plane; drawing each a little smaller leaves the dark
    # lattice lines between them. Rhombi are clipped to the panel by hand (no clip paths).
    x0, y0, x1, y1 = 7.5, 7.5, 82.5, 127.5
    cols, rows = 7, 10
    w, h = (x1 - x0) / cols, (y1 - y0) / rows
    light, dark = [], []
    for j in range(rows * 2 + 1):
        for i in range(cols * 2 + 1):
            if (i + j) % 2:
                continue
            cx, cy = x0 + i * w / 2, y0 + j * h / 2
            hw, hh = w / 2 * 0.84, h / 2 * 0.84
            pts = clip_to_box([(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)],
                              x0, y0, x1, y1)
            if len(pts) > 2:
                (light if (i // 2 + j // 2) % 2 == 0 else dark).append(polygon(pts))
    cx, cy = 45, 67.5
    medallion = polygon([(cx, cy - 17), (cx + 11, cy), (cx, cy + 17), (cx - 11, cy)])
    inner = polygon([(cx, cy - 12), (cx + 7.8, cy), (cx, cy + 12), (cx - 7.8, cy)])
    heart = pip("h", cx, cy, 7.5)
    return svg(90, 135, [
        '<rect x="0.4" y="0.4" width="89.2" height="134.2" rx="7.1" '
        f'fill="{IVORY}" stroke="#9A9488" stroke-width="0.8"/>',
        '<rect x="5" y="5" width="80" height="125" rx="3.5" fill="#5E1620"/>',
        svg_fill([c for s in light for c in s], "#9C2B36"),
        svg_fill([c for s in dark for c in s], "#82222D"),
        '<rect x="7.5" y="7.5" width="75" height="120" fill="none" stroke="#D9B45F" '
        'stroke-width="0.7"/>',
        f'<path fill="#5E1620" stroke="#D9B45F" stroke-width="0.8" d="{path_data(medallion)}"/>',
        svg_fill(inner, "#D9B45F"),
        svg_fill(heart, "#5E1620"),
    ])


def arc_band(cx, cy, r, half, a0, a1, n=24):
    """A band of the given half width along a circular arc from angle a0 to a1 (degrees)."""
    outer, inner = [], []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        outer.append((cx + (r + half) * math.cos(a), cy + (r + half) * math.sin(a)))
        inner.append((cx + (r - half) * math.cos(a), cy + (r - half) * math.sin(a)))
    return polygon(outer + inner[::-1])


def icon_svgs():
    cream, gold = "#F3F1E9", "#E0B15C"
    menu = rect(4, 5.5, 16, 2.2) + rect(4, 10.9, 16, 2.2) + rect(4, 16.3, 16, 2.2)
    # undo: an arrow head pointing left at the top, its tail curving round to the lower right
    undo = unite(arc_band(13, 13.5, 5.6, 1.1, -90, 135),
                 polygon([(13.4, 6.8), (13.4, 9.0), (8.6, 9.0), (8.6, 6.8)]),
                 polygon([(4, 7.9), (9.6, 3.4), (9.6, 12.4)]))
    board = with_hole(parse("M6 4 L18 4 C19.1 4 20 4.9 20 6 L20 20 C20 21.1 19.1 22 18 22 L6 22"
                            " C4.9 22 4 21.1 4 20 L4 6 C4 4.9 4.9 4 6 4 Z"),
                      rect(6, 6, 12, 14))
    clip = parse("M9 2.5 L15 2.5 L15 4 L16.2 4 L16.2 7 L7.8 7 L7.8 4 L9 4 Z")
    lines = []
    for y in (10, 13.5, 17):
        lines += circle(9, y, 0.9) + rect(11, y - 0.75, 5, 1.5)
    score_log = unite(board[:1], clip) + board[1:] + unite(lines)
    trophy = unite(parse("M6.5 3 L17.5 3 L17.5 9 C17.5 12.6 15.2 14.6 12 14.6 C8.8 14.6 6.5 12.6"
                         " 6.5 9 Z"),
                   parse("M6.8 4.4 L4.6 4.4 C3.2 4.4 2.6 5.3 2.6 6.6 C2.6 9.2 4.5 11 7.6 11.4"
                         " L7.3 9.9 C5.3 9.5 4.2 8.3 4.2 6.8 C4.2 6.3 4.4 6 4.9 6 L6.8 6 Z"),
                   parse("M17.2 4.4 L19.4 4.4 C20.8 4.4 21.4 5.3 21.4 6.6 C21.4 9.2 19.5 11"
                         " 16.4 11.4 L16.7 9.9 C18.7 9.5 19.8 8.3 19.8 6.8 C19.8 6.3 19.6 6"
                         " 19.1 6 L17.2 6 Z"),
                   rect(11, 14, 2, 4), parse("M9 18 L15 18 L15.6 19.4 L8.4 19.4 Z"),
                   rect(7, 19.4, 10, 2.2))
    chevron = polygon([(4.2, 8.2), (12, 15.4), (19.8, 8.2), (21.4, 9.9), (12, 18.6),
                       (2.6, 9.9)])
    # cheats: a bug, the test console's button; three pairs of legs run through its body
    bug = unite(ellipse(12, 14.4, 5, 6.6), circle(12, 6.4, 2.7),
                rect(3.4, 10.4, 17.2, 1.6), rect(2.8, 13.8, 18.4, 1.6), rect(3.4, 17.2, 17.2, 1.6),
                polygon([(10.4, 4.6), (7.6, 1.8), (8.7, 0.9), (11.4, 3.7)]),
                polygon([(13.6, 4.6), (16.4, 1.8), (15.3, 0.9), (12.6, 3.7)]))
    # robot: a rounded head with an antenna and ears; eyes and mouth cut out
    head = parse("M7 7 L17 7 C18.7 7 20 8.3 20 10 L20 17 C20 18.7 18.7 20 17 20 L7 20"
                 " C5.3 20 4 18.7 4 17 L4 10 C4 8.3 5.3 7 7 7 Z")
    robot = with_hole(unite(head, rect(11.2, 3.6, 1.6, 3.6), circle(12, 3.2, 1.5),
                            rect(2, 11, 2.2, 4.5), rect(19.8, 11, 2.2, 4.5)),
                      circle(9, 12.5, 1.7) + circle(15, 12.5, 1.7) + rect(9, 16, 6, 1.4))
    star = polygon([(12 + r * math.sin(math.radians(36 * k)),
                     12.6 - r * math.cos(math.radians(36 * k)))
                    for k, r in zip(range(10), [9.5, 3.9] * 5)])
    # copy: the back sheet's outline behind a whole front sheet
    copy = with_hole(rect(4, 3, 11, 13), rect(5.6, 4.6, 7.8, 9.8)) + unite(rect(9, 8, 11, 13))
    # last trick: three cards as they lie after a trick, the person's lower in the middle
    last_trick = unite(rect(2, 4, 6.6, 10), rect(15.4, 4, 6.6, 10), rect(8.7, 10, 6.6, 10))
    # hint: a light bulb on its screw base
    hint = unite(circle(12, 9.2, 6.2),
                 polygon([(8.4, 12.4), (15.6, 12.4), (14.6, 16.8), (9.4, 16.8)]),
                 rect(9.4, 17.8, 5.2, 1.4), rect(10.2, 20, 3.6, 1.4))
    # the replay's steps: a move on, a move back, to the end of the trick (play and stop), to the
    # next hand (skip to the end), to the start of the hand (skip back)
    step_forward = polygon([(7, 4.5), (18.5, 12), (7, 19.5)])
    step_back = polygon([(17, 4.5), (5.5, 12), (17, 19.5)])
    trick_forward = unite(polygon([(4, 4.5), (14.5, 12), (4, 19.5)]), rect(16.5, 4.5, 3, 15))
    hand_forward = unite(polygon([(2, 5), (10.5, 12), (2, 19)]),
                         polygon([(10, 5), (18.5, 12), (10, 19)]), rect(19, 5, 2.8, 14))
    hand_start = unite(rect(2.2, 5, 2.8, 14), polygon([(13.5, 5), (5, 12), (13.5, 19)]),
                       polygon([(21.5, 5), (13, 12), (21.5, 19)]))
    # export and import: an arrow out of a tray and into it
    tray = unite(rect(3.5, 14.5, 2.2, 6), rect(3.5, 18.8, 17, 2.2), rect(18.3, 14.5, 2.2, 6))
    export = tray + unite(polygon([(12, 2.2), (17.6, 8.4), (6.4, 8.4)]), rect(10.9, 7.6, 2.2, 9))
    import_ = tray + unite(polygon([(12, 16.6), (17.6, 10.4), (6.4, 10.4)]),
                           rect(10.9, 2.4, 2.2, 9))
    return {"menu": svg(24, 24, [svg_fill(menu, cream)]),
            "step_forward": svg(24, 24, [svg_fill(step_forward, cream)]),
            "step_back": svg(24, 24, [svg_fill(step_back, cream)]),
            "trick_forward": svg(24, 24, [svg_fill(trick_forward, cream)]),
            "hand_forward": svg(24, 24, [svg_fill(hand_forward, cream)]),
            "hand_start": svg(24, 24, [svg_fill(hand_start, cream)]),
            "export": svg(24, 24, [svg_fill(export, gold)]),
            "import": svg(24, 24, [svg_fill(import_, gold)]),
            "last_trick": svg(24, 24, [svg_fill(last_trick, cream)]),
            "hint": svg(24, 24, [svg_fill(hint, gold)]),
            "robot": svg(24, 24, [svg_fill(robot, cream)]),
            "star": svg(24, 24, [svg_fill(star, gold)]),
            "copy": svg(24, 24, [svg_fill(copy, gold)]),
            "undo": svg(24, 24, [svg_fill(undo, cream)]),
            "score_log": svg(24, 24, [svg_fill(score_log, cream)]),
            "trophy": svg(24, 24, [svg_fill(trophy, gold)]),
            "chevron_down": svg(24, 24, [svg_fill(chevron, gold)]),
            "cheats": svg(24, 24, [svg_fill(bug, cream)])}


# ---------------------------------------------------------------------------------------------
# Raster: RGBA premultiplied floats, non-zero scanline filling with exact coverage across a row
# and SUB sample lines per pixel row.

SUB = 4


def hex_rgb(colour):
    return tuple(int(colour[k:k + 2], 16) for k in (1, 3, 5))


class Raster:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [0.0] * (width * height * 4)

    def fill_polys(self, polys, colour, alpha=1.0):
        """colour: '#RRGGBB' or a function (x, y) -> (r, g, b) evaluated per pixel."""
        rows = {}
        xmin, xmax = float("inf"), float("-inf")
        limit = self.h * SUB
        for pts in polys:
            for k, (x1, y1) in enumerate(pts):
                x0, y0 = pts[k - 1]
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1, d = x1, y1, x0, y0, -1
                k0 = max(0, math.ceil(y0 * SUB - 0.5))
                k1 = min(limit, math.ceil(y1 * SUB - 0.5))
                if k0 >= k1:
                    continue
                slope = (x1 - x0) / (y1 - y0)
                xmin, xmax = min(xmin, x0, x1), max(xmax, x0, x1)
                for ks in range(k0, k1):
                    rows.setdefault(ks, []).append((x0 + ((ks + 0.5) / SUB - y0) * slope, d))
        if not rows:
            return
        ix0, ix1 = max(0, int(math.floor(xmin))), min(self.w, int(math.ceil(xmax)) + 1)
        if ix0 >= ix1:
            return
        n = ix1 - ix0
        flat = None if callable(colour) else hex_rgb(colour)
        for py in range(min(rows) // SUB, max(rows) // SUB + 1):
            cov = [0.0] * (n + 1)
            run = [0.0] * (n + 1)
            touched = False
            for ks in range(py * SUB, py * SUB + SUB):
                crossings = rows.get(ks)
                if not crossings:
                    continue
                crossings.sort()
                winding, start = 0, 0.0
                for x, d in crossings:
                    before = winding
                    winding += d
                    if before == 0 and winding != 0:
                        start = x
                    elif before != 0 and winding == 0:
                        a, b = max(start, ix0) - ix0, min(x, ix1) - ix0
                        if b <= a:
                            continue
                        touched = True
                        i0, i1 = int(a), int(b)
                        if i0 == i1:
                            cov[i0] += b - a
                        else:
                            cov[i0] += i0 + 1 - a
                            run[i0 + 1] += 1.0
                            run[i1] -= 1.0
                            cov[i1] += b - i1
            if not touched:
                continue
            px, full, base = self.px, 0.0, (py * self.w + ix0) * 4
            for i in range(n):
                full += run[i]
                c = (cov[i] + full) / SUB
                if c <= 0.002:
                    continue
                a = min(1.0, c) * alpha
                r, g, b = flat or colour(ix0 + i + 0.5, py + 0.5)
                j = base + i * 4
                keep = 1.0 - a
                px[j] = px[j] * keep + r * a
                px[j + 1] = px[j + 1] * keep + g * a
                px[j + 2] = px[j + 2] * keep + b * a
                px[j + 3] = px[j + 3] * keep + a

    def blit(self, other, x, y):
        for row in range(other.h):
            src = row * other.w * 4
            dst = ((y + row) * self.w + x) * 4
            self.px[dst:dst + other.w * 4] = other.px[src:src + other.w * 4]

    def png(self):
        raw = bytearray()
        stride = self.w * 4
        previous = bytes(stride)
        for y in range(self.h):
            line = bytearray(stride)
            for i in range(self.w):
                j = (y * self.w + i) * 4
                a = self.px[j + 3]
                if a <= 0.0:
                    continue
                k = i * 4
                for c in range(3):
                    line[k + c] = max(0, min(255, round(self.px[j + c] / a)))
                line[k + 3] = max(0, min(255, round(a * 255)))
            line = bytes(line)
            # "Up" filtering suits large flat areas and costs little to compute
            up = bytes((line[k] - previous[k]) & 0xFF for k in range(stride))
            raw += b"\2" + up if sum(map(abs_byte, up)) < sum(map(abs_byte, line)) else b"\0" + line
            previous = line
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def abs_byte(v):
    return v if v < 128 else 256 - v


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def stroke_polys(points, width, closed):
    """Polygons covering a stroke along a polyline: a quad per piece and round joins."""
    half = width / 2
    out = []
    count = len(points)
    pieces = count if closed else count - 1
    for k in range(pieces):
        p, q = points[k], points[(k + 1) % count]
        length = math.dist(p, q)
        if length < 1e-9:
            continue
        nx, ny = (q[1] - p[1]) / length * half, (p[0] - q[0]) / length * half
        quad = [(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), (q[0] - nx, q[1] - ny),
                (p[0] - nx, p[1] - ny)]
        out.append(quad if signed_area(quad) >= 0 else quad[::-1])
    sides = max(8, min(24, int(half * 6)))
    for p in points:
        disc = [(p[0] + half * math.cos(2 * math.pi * k / sides),
                 p[1] + half * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
        out.append(disc)
    return out


class Painter:
    """Draws shapes given in some unit system onto a raster through a transform."""

    def __init__(self, raster, m, outline="#2B211C", outline_width=0.5):
        self.r, self.m = raster, m
        self.scale = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
        self.outline, self.outline_width = outline, outline_width

    def fill(self, shape, colour, alpha=1.0, outline=True):
        polys = flatten(shape, self.m, step=1.2)
        self.r.fill_polys(polys, colour, alpha)
        if outline and self.outline:
            self.edge(polys, self.outline, self.outline_width)

    def edge(self, polys, colour, width, alpha=1.0):
        out = []
        for pts in polys:
            out += stroke_polys(pts, width * self.scale, True)
        self.r.fill_polys(out, colour, alpha)

    def line(self, points, colour, width, alpha=1.0):
        pts = [apply(self.m, p) for p in points]
        self.r.fill_polys(stroke_polys(pts, width * self.scale, False), colour, alpha)

    def curve(self, d, colour, width, alpha=1.0):
        for pts in flatten(parse(d), self.m, step=1.2):
            self.r.fill_polys(stroke_polys(pts, width * self.scale, False), colour, alpha)

    def haloed(self, shape, colour, halo, width):
        """A shape with a light rim around it, so it shows on dark ground."""
        polys = flatten(shape, self.m, step=1.0)
        self.edge(polys, halo, width)
        self.r.fill_polys(polys, colour)


def shade(colour, f):
    """Mix towards black (f < 0) or white (f > 0)."""
    rgb = hex_rgb(colour)
    target = 255 if f > 0 else 0
    return "#" + "".join(f"{round(c + (target - c) * abs(f)):02X}" for c in rgb)


# ---------------------------------------------------------------------------------------------
# Court figures, in frame units: 76 across, 61 down; the panel is x 9..67 and the figure is
# centred on x 38. Row 61 meets the same row of the turned copy, so everything that touches the
# bottom edge is symmetric about x 38.

SKIN = "#F1D1B0"
SKIN_SHADE = "#D9A983"
GOLD = "#E0B15C"
GOLD_DARK = "#A9762B"
PANEL = "#F4ECD8"
PALETTES = {  # robe, lining / sleeves, hair, jewel
    "s": ("#2F4C80", "#6F8FC2", "#3B2A20", "#3C7DD0"),
    "c": ("#2E6B43", "#79A86A", "#1E1A18", "#3FA060"),
    "d": ("#6A3B86", "#B08AC8", "#C9943F", "#D93A4A"),
    "h": ("#A32A38", "#E08A7A", "#7A3A1E", "#D93A4A"),
}


def figure(raster, rank, suit, ox, oy):
    robe, lining, hair, jewel = PALETTES[suit]
    p = Painter(raster, (FRAME_SCALE, 0, 0, FRAME_SCALE, ox, oy))
    p.fill(rect(9, 0, 58, 61), PANEL, outline=False)
    for x in (9.9, 66.1):  # a thin gold rule inside the face's frame line
        p.fill(rect(x - 0.25, 0, 0.5, 61), GOLD, outline=False)

    # 1. Behind the body: the queen's veil, the king's cape, long hair.
    if rank == 12:
        p.fill(parse("M38 5 C24 5 23 20 15 37 L61 37 C53 20 52 5 38 5 Z"), shade(lining, 0.55))
        p.fill(parse("M38 10 C28.5 10 30 22 27 33 L49 33 C46 22 47.5 10 38 10 Z"), hair)
    if rank == 13:
        p.fill(parse("M38 20 C24 22 14 28 11 40 L11 61 L65 61 L65 40 C62 28 52 22 38 20 Z"),
               shade(robe, -0.35))

    # 2. Body: robe over the shoulders, lining at the opening, a gold band down the middle.
    p.fill(parse("M13 61 L13 45 C13 37.5 17 34 24.5 32 L33 29.5 L43 29.5 L51.5 32"
                 " C59 34 63 37.5 63 45 L63 61 Z"), robe)
    p.fill(parse("M31 30 L45 30 L42.5 61 L33.5 61 Z"), lining)
    p.fill(rect(36, 31, 4, 30), GOLD)
    for y in range(35, 61, 5):
        p.fill(circle(38, y, 0.8), jewel, outline=False)
    for x, y in ((21, 57.5), (55, 57.5)):  # embroidered suit marks below the hands
        p.fill(pip(suit, x, y, 3.2), shade(robe, 0.35), outline=False)

    # 3. Neck and collar.
    p.fill(rect(34.5, 23.5, 7, 8), SKIN)
    if rank == 11:
        p.fill(parse("M30.5 29.5 L38 34.5 L45.5 29.5 L44 35.5 L38 37.5 L32 35.5 Z"), "#F7F3EA")
    elif rank == 12:
        p.fill(parse("M31.5 30 L38 39 L44.5 30 Z"), SKIN)
        for k in range(9):
            t = k / 8
            x = 32.5 + 11 * t
            p.fill(circle(x, 31.2 + 5.6 * (1 - abs(2 * t - 1)), 0.7), "#FFFFFF", outline=False)
        p.fill(circle(38, 37.6, 1.2), jewel)
    else:
        p.fill(parse("M21 33.5 C27 39.5 49 39.5 55 33.5 L52 30.5 C46 34.5 30 34.5 24 30.5 Z"),
               "#FBFAF6")
        for x, y in ((25, 33.4), (30.5, 35.6), (38, 36.4), (45.5, 35.6), (51, 33.4)):
            p.fill(rect(x - 0.35, y - 0.9, 0.7, 1.8), "#222222", outline=False)

    # 4. The held object on the left: halberd, flower or sceptre.
    if rank == 11:
        p.line([(27.5, 56), (21, 4)], "#6B4524", 1.6)
        p.fill(parse("M20.6 1 L22.2 6.5 L19.8 6.8 Z"), "#C9CDD2")
        p.fill(parse("M21.5 6.5 C25.5 5.5 27 7 27.5 10.5 C25 9.5 23.5 9.5 21.8 10 Z"), "#C9CDD2")
    elif rank == 12:
        p.line([(27.5, 52), (24, 23)], "#3E7A3A", 1.0)
        p.fill(parse("M25.3 34 C21 31 20 28 20.5 26 C23.5 27 25.5 30 25.3 34 Z"), "#5E9E50")
        for a in range(0, 360, 72):
            p.fill(circle(24 + 2.2 * math.cos(math.radians(a)),
                          21 + 2.2 * math.sin(math.radians(a)), 1.9), "#E46A8A")
        p.fill(circle(24, 21, 1.3), GOLD)
    else:
        p.line([(27.5, 55), (22.5, 13)], GOLD_DARK, 2.2)
        p.line([(27.5, 55), (22.5, 13)], GOLD, 1.3)
        p.fill(circle(22.2, 10.5, 2.8), GOLD)
        p.fill(rect(21.6, 4.3, 1.2, 4), GOLD)
        p.fill(rect(20.2, 5.6, 4, 1.2), GOLD)
        p.fill(circle(22.2, 10.5, 1.0), jewel, outline=False)

    # 5. Arms: the right hand holds the suit sign up, the left hand the object.
    for arm in ([(57, 36.5), (60, 46), (53.5, 51.2)], [(19, 36.5), (16.8, 46.5), (24.5, 51)]):
        p.line(arm, shade(robe, -0.45), 6.8)
        p.line(arm, lining, 5.6)
    p.fill(ellipse(52, 50.5, 3.3, 2.8), SKIN)
    p.fill(ellipse(26.5, 50.5, 3.3, 2.8), SKIN)
    if rank == 11:
        p.line([(27.7, 47), (28.1, 54)], "#6B4524", 1.6)
    elif rank == 13:
        p.line([(27.6, 47.5), (27.9, 53.5)], GOLD, 1.6)
    p.haloed(pip(suit, 52, 42, 12), suit_colour(suit), "#FFFDF6", 1.6)

    # 6. Head: hair behind, face, features, then headgear and beard.
    if rank in (11, 13):
        p.fill(parse("M30.5 20 C30 11 33.5 9 38 9 C42.5 9 46 11 45.5 20 C45.5 24 44.5 27"
                     " 43 28.5 L33 28.5 C31.5 27 30.5 24 30.5 20 Z"), hair)
    p.fill(ellipse(38, 19, 6.2, 7.4), SKIN)
    for x in (35.6, 40.4):
        p.fill(ellipse(x, 18.4, 0.85, 0.65), "#2A1E18", outline=False)
        p.line([(x - 1.3, 16.7), (x + 1.1, 16.4)], shade(hair, -0.2), 0.5)
    p.line([(38.1, 18.8), (37.5, 21.6), (38.6, 21.9)], SKIN_SHADE, 0.5)
    p.fill(circle(34.8, 21.8, 1.2), "#E79A8E", alpha=0.35, outline=False)
    p.fill(circle(41.2, 21.8, 1.2), "#E79A8E", alpha=0.35, outline=False)
    if rank == 13:
        p.fill(parse("M31.8 19.5 C32 28 34.5 33.5 38 34.5 C41.5 33.5 44 28 44.2 19.5"
                     " C43.2 24.5 41.3 25.8 38 25.8 C34.7 25.8 32.8 24.5 31.8 19.5 Z"), hair)
        p.fill(parse("M38 22.6 C36.5 22.2 34.5 22.8 33.8 24.5 C35.5 23.7 36.8 23.9 38 23.6"
                     " C39.2 23.9 40.5 23.7 42.2 24.5 C41.5 22.8 39.5 22.2 38 22.6 Z"), hair,
               outline=False)
    p.fill(ellipse(38, 24.4 if rank == 13 else 23.8, 1.5, 0.55), "#B0453F", outline=False)
    if rank == 11:
        p.fill(parse("M31.6 17.5 C31 12.5 34 11 38 11 C42 11 45 12.5 44.4 17.5"
                     " C42 14.5 34 14.5 31.6 17.5 Z"), hair, outline=False)
        p.fill(parse("M45 10 C46 4.5 51 1.6 57.5 1.2 C55 4.2 50.5 8.6 45 10 Z"), "#FBFAF6")
        p.curve("M45.8 9.2 C49 6 52 3.6 56.4 1.8", "#A8A296", 0.4)
        p.fill(parse("M29.8 13.5 C29 7 33.5 3.6 39.5 4 C45.5 4.4 48.5 8 47 12.5"
                     " C42.5 11 35 11.2 29.8 13.5 Z"), shade(robe, -0.2))
        p.fill(parse("M29.6 12.6 C35 10.2 42.5 10 47.2 11.6 L46.8 13.2 C42 11.8 35 12 30 14.2 Z"),
               GOLD)
    elif rank == 12:
        p.fill(parse("M31.6 18 C31 12.5 34 11 38 11 C42 11 45 12.5 44.4 18"
                     " C42.5 14 33.5 14 31.6 18 Z"), hair, outline=False)
        p.fill(parse("M31.5 12.6 L33 8.8 L34.6 11.2 L36.3 7.6 L38 10.5 L39.7 7.6 L41.4 11.2"
                     " L43 8.8 L44.5 12.6 C40.5 11.3 35.5 11.3 31.5 12.6 Z"), GOLD)
        p.fill(circle(38, 10.9, 0.9), jewel, outline=False)
    else:
        p.fill(parse("M31.6 17 C31 12.5 34 11.2 38 11.2 C42 11.2 45 12.5 44.4 17"
                     " C42 14.4 34 14.4 31.6 17 Z"), hair, outline=False)
        p.fill(ellipse(38, 8.5, 6.6, 4.2), "#A3202E")
        p.fill(parse("M30.8 12.6 L30.6 4.4 L33.2 8 L34.7 3 L36.5 7.8 L38 2 L39.5 7.8 L41.3 3"
                     " L42.8 8 L45.4 4.4 L45.2 12.6 C41 11.6 35 11.6 30.8 12.6 Z"), GOLD)
        for x, y in ((30.6, 4.0), (34.7, 2.6), (38, 1.6), (41.3, 2.6), (45.4, 4.0)):
            p.fill(circle(x, y, 0.8), GOLD)
        p.fill(ellipse(38, 10.6, 1.1, 0.9), jewel, outline=False)
        p.fill(ellipse(34, 10.9, 0.8, 0.7), "#2E8B57", outline=False)
        p.fill(ellipse(42, 10.9, 0.8, 0.7), "#2E8B57", outline=False)


def shadow(raster, ox, oy, width, height):
    """Black, darkest at the right edge (the card side), fading out to the left and at both ends."""
    def alpha(x, y):
        # Only about the outer third shows beside the card; the rest lies under it.
        t = min(1.0, (x + 0.5) / (width * 0.34))
        ends = min(1.0, (y + 0.5) / 10, (height - y - 0.5) / 10)
        return 0.42 * t * t * (3 - 2 * t) * ends

    for y in range(height):
        for x in range(width):
            j = ((oy + y) * raster.w + ox + x) * 4
            raster.px[j + 3] = alpha(x, y)


def atlas():
    fw, fh, gap = 76 * FRAME_SCALE, 61 * FRAME_SCALE, 2
    sw, sh = 12, 162
    width = 3 * fw + 2 * gap + gap + sw
    height = 4 * fh + 3 * gap
    out = Raster(width, height)
    frames = [{"filename": "shadow",
               "frame": {"x": width - sw, "y": 0, "w": sw, "h": sh}}]
    shadow(out, width - sw, 0, sw, sh)
    for row, suit in enumerate(SUITS):
        for col, rank in enumerate(COURTS):
            x, y = col * (fw + gap), row * (fh + gap)
            frame = Raster(fw, fh)
            figure(frame, rank, suit, 0, 0)
            out.blit(frame, x, y)
            frames.append({"filename": f"{rank}{suit}",
                           "frame": {"x": x, "y": y, "w": fw, "h": fh}})
    return out, {"frames": frames}


# ---------------------------------------------------------------------------------------------
# Status icons: 16 logical units drawn at 3×.

def status_icons():
    icons = {}
    m = (3, 0, 0, 3, 0, 0)

    def icon(name, draw):
        r = Raster(48, 48)
        draw(Painter(r, m, outline=None))
        icons[name] = r

    def bolt(p):
        shape = polygon([(10, 0.6), (3.2, 9.2), (7.4, 9.2), (5.6, 15.4), (12.8, 6.4), (8.6, 6.4),
                         (11, 0.6)])
        p.haloed(shape, "#F7C62F", "#6B4300", 1.2)
        p.fill(polygon([(9.6, 1.8), (5.4, 7.8), (6.4, 7.8)]), "#FFF1A8", outline=False)

    def cask(p):
        body = parse("M4.2 1.4 L11.8 1.4 C13.9 4.4 13.9 11.6 11.8 14.6 L4.2 14.6"
                     " C2.1 11.6 2.1 4.4 4.2 1.4 Z")

        def wood(x, y):
            t = 1 - abs(x / 3 / 8 - 1)  # lighter in the middle, like a rounded side
            return tuple(round(a + (b - a) * t) for a, b in zip((0x7A, 0x44, 0x1C),
                                                                (0xC4, 0x80, 0x45)))
        p.haloed(body, wood, "#3A210E", 1.1)
        for x in (6.2, 9.8):
            p.curve(f"M{x} 1.6 C{x - 0.9 if x < 8 else x + 0.9} 6 {x - 0.9 if x < 8 else x + 0.9}"
                    f" 10 {x} 14.4", "#6A3A16", 0.45)
        for y in (4.3, 11.7):  # hoops stand a little proud of the staves
            p.haloed(rect(2.4, y - 0.8, 11.2, 1.6), "#4A4440", "#3A210E", 0.6)

    def distr(p):
        p.line([(3.6, 1.2), (3.6, 15.2)], "#3A2A1E", 2.2)
        p.line([(3.6, 1.4), (3.6, 15)], "#C8A27A", 1.2)
        flag = parse("M4.3 2 C7.5 0.6 9.5 3.6 14.2 2 L14.2 9.4 C9.5 11 7.5 8 4.3 9.4 Z")
        p.haloed(flag, "#F6F4EE", "#5A5550", 1.1)
        p.curve("M5.2 5.6 C7.8 4.8 9.6 7.2 13.2 6", "#C9C4BA", 0.5)

    def golden(p):
        p.fill(circle(8, 8, 7.4), "#7A5316", outline=False)
        p.fill(circle(8, 8, 6.8), GOLD, outline=False)
        p.fill(circle(8, 8, 5.2), "#C58F35", outline=False)

        def sheen(x, y):
            t = max(0.0, min(1.0, (48 - x - y) / 60))
            return tuple(round(a + (b - a) * t) for a, b in zip((0xD9, 0xA6, 0x4E),
                                                                (0xFF, 0xE6, 0x9C)))
        p.fill(circle(8, 8, 4.7), sheen, outline=False)
        star = [(8 + (3.6 if k % 2 == 0 else 1.5) * math.sin(math.pi * k / 5),
                 8.3 - (3.6 if k % 2 == 0 else 1.5) * math.cos(math.pi * k / 5)) for k in range(10)]
        p.fill(polygon(star), "#B07A26", outline=False)

    icon("bolt", bolt)
    icon("cask", cask)
    icon("distr", distr)
    icon("golden", golden)
    for suit, name in zip(SUITS, ("spades", "clubs", "diamonds", "hearts")):
        size = 13 if suit != "d" else 14.5
        icon(name, lambda p, s=suit, z=size: p.haloed(pip(s, 8, 8, z), suit_colour(s), "#F3F1E9",
                                                      1.7))

    # The round-over headline shows these at 16 to 28 px on the dark plum dialog: the cream rim
    # keeps the disc apart from that ground, the dark ring keeps the cream apart from the disc.
    def badge(p, rim, low, high, strokes):
        def lit(x, y):  # lighter towards the top left, like the gold coin
            t = max(0.0, min(1.0, (60 - x - y) / 66))
            return tuple(round(a + (b - a) * t) for a, b in zip(hex_rgb(low), hex_rgb(high)))
        p.haloed(circle(8, 8, 6.9), rim, "#F3F1E9", 1.8)
        p.fill(circle(8, 8, 6.2), lit, outline=False)

        # All strokes in one fill, so that crossing arms do not blend their soft edges twice.
        def mark(dy):
            polys = []
            for points in strokes:
                polys += stroke_polys([apply(p.m, (x, y + dy)) for x, y in points],
                                      2.0 * p.scale, False)
            return polys
        p.r.fill_polys(mark(0.35), rim, 0.45)  # a soft drop so the mark stands off the disc
        p.r.fill_polys(mark(0.0), "#FFFFFF")

    icon("complete", lambda p: badge(p, "#17572A", "#2C8C46", "#67C97F",
                                     [[(4.6, 8.4), (7.0, 10.8), (11.5, 5.5)]]))
    icon("failed", lambda p: badge(p, "#6E0E17", "#B01E2C", "#E8606C",
                                   [[(5.4, 5.4), (10.6, 10.6)], [(10.6, 5.4), (5.4, 10.6)]]))
    return icons


# ---------------------------------------------------------------------------------------------

def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    path.write_bytes(data)
    return len(data)


def main():
    total = 0
    for suit in SUITS:
        for rank in RANKS:
            total += write(CARDS / f"{rank}{suit}.svg", face_svg(rank, suit, "ru"))
            if rank >= 11:
                total += write(CARDS / "cards_en" / f"{rank}{suit}.svg", face_svg(rank, suit, "en"))
    total += write(CARDS / "cover.svg", cover_svg())
    total += write(CARDS / "back.svg", back_svg())
    for name, text in icon_svgs().items():
        total += write(IMAGES / "icons" / f"{name}.svg", text)
    for name, raster in status_icons().items():
        total += write(IMAGES / "status" / f"{name}.png", raster.png())
    image, frames = atlas()
    total += write(IMAGES / "deck.png", image.png())
    lines = ",\n".join("  " + json.dumps(f) for f in frames["frames"])
    total += write(CARDS / "deck.json", '{"frames": [\n' + lines + "\n]}\n")
    print("wrote card art and icons,", total, "bytes")


if __name__ == "__main__":
    main()
