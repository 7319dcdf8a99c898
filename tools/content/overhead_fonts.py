"""The "overhead_fonts" kind: the ten simple glyph fonts of the classic
overhead names, "Fonts/font00.tga" to "Fonts/font09.tga", rendered from a
TrueType font with the band layout the simple glyph font reader scans."""
import numpy as np

from .images import tga

KEYS = {"kind", "source", "sizes", "width"}
FONT_COUNT = 10
FIRST_CHAR = 32
LAST_CHAR = 255


def glyph_font(ttf, size, width):
    """A 32-bit image of the Latin-1 characters 32 to 255 at a pixel size:
    row 0 starts with a run of n opaque pixels, n being the glyph height;
    bands n + 2 rows apart follow, each n glyph rows and a marker row. In the
    marker row every character is an opaque run as long as its advance, with
    at least one clear pixel after it and never touching the right edge; the
    glyph is drawn white (its colour premultiplied by its coverage) in the n
    rows above its run. Every other pixel is zero. Returns the (height,
    width, 4) array and each character's run length."""
    from PIL import Image, ImageDraw, ImageFont

    font = ImageFont.truetype(ttf, size)
    ascent, descent = font.getmetrics()
    n = ascent + descent
    band = n + 2
    runs = {code: max(1, int(round(font.getlength(chr(code))))) for code in range(FIRST_CHAR, LAST_CHAR + 1)}
    placed = []
    x, marker = 0, band
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        if x + runs[code] + 1 > width:
            x, marker = 0, marker + band
        placed.append((code, x, marker))
        x += runs[code] + 1
    height = 1
    while height <= marker:
        height *= 2
    pixels = np.zeros((height, width, 4), dtype=np.uint8)
    pixels[0, 0:n] = 255
    for code, x, marker in placed:
        cell = Image.new("L", (runs[code], n), 0)
        ImageDraw.Draw(cell).text((0, 0), chr(code), font=font, fill=255)
        coverage = np.array(cell, dtype=np.uint8)
        pixels[marker - n:marker, x:x + runs[code]] = coverage[:, :, None]
        pixels[marker, x:x + runs[code]] = 255
    return pixels, runs


def build(desc, ctx):
    """"source": a TrueType font; "sizes": the ten pixel sizes of fonts 0 to
    9; "width": the images' width (default 256)."""
    ctx.table(desc, (), KEYS, {"source", "sizes"})
    sizes = desc["sizes"]
    if not (isinstance(sizes, list) and len(sizes) == FONT_COUNT and
            all(isinstance(v, int) and not isinstance(v, bool) and 6 <= v <= 64 for v in sizes)):
        ctx.fail(("sizes",), f"'sizes' must be {FONT_COUNT} pixel sizes of 6 to 64")
    width = ctx.integer(desc, (), "width", 64, 1024, 256)
    source = ctx.source(desc, (), "source")
    for index, size in enumerate(sizes):
        pixels, _ = glyph_font(source, size, width)
        ctx.write(f"Fonts/font{index:02d}.tga", tga(pixels))
