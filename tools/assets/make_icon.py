#!/usr/bin/env python3
"""Draws the application's icon for the desktop's icon theme under assets/icon/hicolor/: PNG at the
usual sizes (transparent corners; the 256-pixel one is also the splash icon) and a scalable SVG of
the same shapes.

    tools/assets/make_icon.py          # needs python3 only

A burgundy disc in a gold ring with a gold heart in its middle, anti-aliased by 4 × 4
supersampling, written as an RGBA PNG by hand (zlib + struct), so nothing but Python is needed.
The SVG draws the heart as a polygon traced along the same curve.
"""
import math
import struct
import zlib
from pathlib import Path

ICON = Path(__file__).resolve().parents[2] / "assets" / "icon"
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
RING_OUTER, RING_INNER, DISC = 0.98, 0.86, 0.82
HEART_SCALE, HEART_DROP = 0.5, 0.08
BURGUNDY = (0x6A, 0x2F, 0x3A)
GOLD = (0xE0, 0xB1, 0x5C)
DEEP_GOLD = (0xA9, 0x76, 0x2B)


def colour_at(x, y):
    """Colour and coverage of one sample; x, y in -1..1 with y pointing up."""
    r = (x * x + y * y) ** 0.5
    if r > RING_OUTER:
        return None
    if r > RING_INNER:
        return GOLD
    if r > DISC:
        return DEEP_GOLD
    if in_heart(x / HEART_SCALE, (y + HEART_DROP) / HEART_SCALE):
        return GOLD
    return BURGUNDY


def in_heart(hx, hy):
    """The heart curve (x² + y² − 1)³ − x²y³ ≤ 0."""
    return (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 <= 0


def pixel(px, py, size, n=4):
    total = [0, 0, 0]
    covered = 0
    for sx in range(n):
        for sy in range(n):
            x = (px + (sx + 0.5) / n) / size * 2 - 1
            y = 1 - (py + (sy + 0.5) / n) / size * 2
            c = colour_at(x, y)
            if c:
                covered += 1
                for i in range(3):
                    total[i] += c[i]
    if not covered:
        return b"\0\0\0\0"
    return bytes([total[0] // covered, total[1] // covered, total[2] // covered,
                  255 * covered // (n * n)])


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    rows = b"".join(b"\0" + b"".join(pixel(px, py, size) for px in range(size))
                    for py in range(size))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def heart_outline(points=240):
    """The heart's edge in icon coordinates (-1..1, y up): along each ray from the heart's centre,
    the farthest point inside the curve, found by bisection (the heart is star-shaped)."""
    outline = []
    for k in range(points):
        angle = 2 * math.pi * k / points
        dx, dy = math.cos(angle), math.sin(angle)
        inside, outside = 0.0, 2.0
        for _ in range(40):
            middle = (inside + outside) / 2
            if in_heart(middle * dx, middle * dy):
                inside = middle
            else:
                outside = middle
        outline.append((inside * dx * HEART_SCALE, inside * dy * HEART_SCALE - HEART_DROP))
    return outline


def svg():
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    def to_view(x, y):  # icon coordinates to a 256-unit view box, y down
        return (x + 1) * 128, (1 - y) * 128

    heart = " ".join("%.2f,%.2f" % to_view(x, y) for x, y in heart_outline())
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="128" r="{RING_OUTER * 128:.2f}" fill="{hex_colour(GOLD)}"/>
  <circle cx="128" cy="128" r="{RING_INNER * 128:.2f}" fill="{hex_colour(DEEP_GOLD)}"/>
  <circle cx="128" cy="128" r="{DISC * 128:.2f}" fill="{hex_colour(BURGUNDY)}"/>
  <polygon points="{heart}" fill="{hex_colour(GOLD)}"/>
</svg>
"""


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    print("wrote", path, len(data), "bytes")


def main():
    for size in THEME_SIZES:
        write(ICON / "hicolor" / f"{size}x{size}" / "apps" / "ledrin.png", png(size))
    write(ICON / "hicolor" / "scalable" / "apps" / "ledrin.svg", svg().encode())


if __name__ == "__main__":
    main()
