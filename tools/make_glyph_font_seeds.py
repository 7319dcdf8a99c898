#!/usr/bin/env python3
"""Writes seeds for the glyph font fuzz target: small 32-bit TGA images in the
simple glyph font form (a height run of n opaque pixels in row 0, then marker
bands n + 2 rows apart whose opaque runs stand for the characters 32 to 255),
whole ones and ones cut short in the ways the scan must survive.

Usage: make_glyph_font_seeds.py <fuzz/ui/framework/glyph_font.seeds folder>
"""
import os
import struct
import sys

OPAQUE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def glyph_font(width, height, n, run=lambda c: 1 + c % 3, last=255, touch_edge=False):
    """Rows top first of a font image; runs are 2 pixels apart."""
    rows = [[CLEAR] * width for _ in range(height)]
    for x in range(min(n, width)):
        rows[0][x] = OPAQUE
    r, x = n + 2, 1
    for c in range(32, last + 1):
        length = run(c)
        limit = width if touch_edge else width - 1
        if x + length > limit:
            r, x = r + n + 2, 1
        if r >= height:
            break
        for i in range(min(length, width - x)):
            rows[r][x + i] = OPAQUE
        x += length + 2
    return rows


def tga(rows):
    """An uncompressed 32-bit TGA, rows stored top first."""
    height, width = len(rows), len(rows[0])
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = bytes(channel for row in rows for (r, g, b, a) in row for channel in (b, g, r, a))
    return header + body


def seeds():
    yield 'whole', glyph_font(128, 80, 3)
    yield 'tall_glyphs', glyph_font(128, 100, 7)
    yield 'bands_run_out', glyph_font(32, 20, 3)
    yield 'run_to_right_edge', glyph_font(40, 60, 3, run=lambda c: 37 if c == 40 else 1, touch_edge=True)
    yield 'last_char_missing', glyph_font(128, 80, 3, last=254)
    yield 'no_height_run', glyph_font(64, 40, 0)
    yield 'height_run_wraps', [[OPAQUE] * 8 for _ in range(3)] + [[CLEAR] * 8 for _ in range(5)]
    yield 'one_pixel', [[OPAQUE]]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, rows in seeds():
        with open(os.path.join(folder, name + '.tga'), 'wb') as out:
            out.write(tga(rows))


if __name__ == '__main__':
    main()
