#!/usr/bin/env python3
"""Draws the splash icon assets/icon/ledrin_splash_icon.png (256 × 256, transparent corners).

    tools/assets/make_icon.py          # needs python3 only

A burgundy disc in a gold ring with a gold heart in its middle, anti-aliased by 4 × 4
supersampling, written as an RGBA PNG by hand (zlib + struct), so nothing but Python is needed.
"""
import struct
import zlib
from pathlib import Path

SIZE = 256
OUT = Path(__file__).resolve().parents[2] / "assets" / "icon" / "ledrin_splash_icon.png"
BURGUNDY = (0x6A, 0x2F, 0x3A)
GOLD = (0xE0, 0xB1, 0x5C)
DEEP_GOLD = (0xA9, 0x76, 0x2B)


def colour_at(x, y):
    """Colour and coverage of one sample; x, y in -1..1 with y pointing up."""
    r = (x * x + y * y) ** 0.5
    if r > 0.98:
        return None
    if r > 0.86:
        return GOLD
    if r > 0.82:
        return DEEP_GOLD
    hx, hy = x / 0.5, (y + 0.08) / 0.5  # the heart curve (x² + y² − 1)³ − x²y³ ≤ 0
    if (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 <= 0:
        return GOLD
    return BURGUNDY


def pixel(px, py, n=4):
    total = [0, 0, 0]
    covered = 0
    for sx in range(n):
        for sy in range(n):
            x = (px + (sx + 0.5) / n) / SIZE * 2 - 1
            y = 1 - (py + (sy + 0.5) / n) / SIZE * 2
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


def main():
    rows = b"".join(b"\0" + b"".join(pixel(px, py) for px in range(SIZE)) for py in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png)
    print("wrote", OUT, len(png), "bytes")


if __name__ == "__main__":
    main()
