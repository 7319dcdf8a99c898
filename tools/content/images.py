"""Images: PCX maps and TGA textures written from numpy arrays, source
images converted by ImageMagick, and the "images" kind that makes textures
from patterns or sources."""
import os
import struct
import subprocess
import tempfile

import numpy as np


def pcx(pixels, palette=None):
    """An 8-bit, one-plane, run-length PCX file of a 2-D uint8 array, with a
    256-colour palette after the pixels (grey ramp by default)."""
    pixels = np.ascontiguousarray(pixels, dtype=np.uint8)
    height, width = pixels.shape
    stride = width + (width & 1)
    header = bytearray(128)
    struct.pack_into("<BBBBHHHHHH", header, 0, 10, 5, 1, 8, 0, 0, width - 1, height - 1, 72, 72)
    struct.pack_into("<BBHH", header, 64, 0, 1, stride, 1)
    body = bytearray()
    for row in pixels:
        line = row.tobytes() + bytes(stride - width)
        at = 0
        while at < len(line):
            value = line[at]
            run = 1
            while at + run < len(line) and run < 63 and line[at + run] == value:
                run += 1
            if run > 1 or value >= 0xC0:
                body += bytes((0xC0 | run, value))
            else:
                body.append(value)
            at += run
    if palette is None:
        palette = np.repeat(np.arange(256, dtype=np.uint8)[:, None], 3, axis=1)
    return bytes(header) + bytes(body) + b"\x0c" + np.asarray(palette, dtype=np.uint8).tobytes()


def tga(rgba):
    """An uncompressed 32-bit TGA of an (height, width, 4) uint8 array, top row
    first."""
    rgba = np.asarray(rgba, dtype=np.uint8)
    height, width, _ = rgba.shape
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    return header + rgba[:, :, [2, 1, 0, 3]].tobytes()


def dds(rgba):
    """An uncompressed 32-bit DDS of an (height, width, 4) uint8 array, top
    row first, without mipmaps (the client makes them)."""
    rgba = np.asarray(rgba, dtype=np.uint8)
    height, width, _ = rgba.shape
    header = struct.pack("<4sIIIIIII44xIIIIIIIIII12x", b"DDS ", 124, 0x100F, height, width, width * 4, 0, 0,
                         32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x1000, 0)
    return header + rgba[:, :, [2, 1, 0, 3]].tobytes()


def pattern(kind, size, colors, rng):
    """A square RGBA texture: "solid" (first colour), "checker" (8 by 8 squares
    of the first two colours), "noise" (the first colour shaded by seeded
    noise) or "gradient" (first to second colour, top to bottom)."""
    first = np.array(colors[0], dtype=np.float64)
    second = np.array(colors[1] if len(colors) > 1 else colors[0], dtype=np.float64)
    y, x = np.mgrid[0:size, 0:size]
    if kind == "solid":
        image = np.broadcast_to(first, (size, size, 4)).copy()
    elif kind == "checker":
        square = max(size // 8, 1)
        pick = ((x // square + y // square) % 2)[:, :, None]
        image = np.where(pick == 0, first, second)
    elif kind == "gradient":
        t = (y / max(size - 1, 1))[:, :, None]
        image = first * (1 - t) + second * t
    else:
        shade = 0.75 + 0.25 * rng.random((size, size))[:, :, None]
        image = first * shade
        image[:, :, 3] = first[3]
    return np.clip(np.rint(image), 0, 255).astype(np.uint8)


def convert(source, suffix):
    """A source image converted by ImageMagick to the format of the suffix,
    without the metadata that would make the bytes differ from run to run."""
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "image" + suffix)
        subprocess.run(["convert", source, "-strip", "-define", "png:exclude-chunks=date,time", target],
                       check=True, capture_output=True)
        with open(target, "rb") as result:
            return result.read()


KEYS = {"kind", "image"}
IMAGE_KEYS = {"path", "pattern", "size", "colors", "source"}
PATTERNS = ("solid", "checker", "gradient", "noise")


def build(desc, ctx):
    """kind = "images": each [[image]] has a path and either a pattern (with a
    power-of-two size 1 to 1024 and colours as [r, g, b, a] lists) or a
    source image converted to the path's format."""
    ctx.table(desc, (), KEYS, {"image"})
    for index, image in enumerate(ctx.tables(desc["image"], ("image",), IMAGE_KEYS, {"path"})):
        where = ("image", index)
        path = ctx.output(image, where, "path")
        if "source" in image:
            if "pattern" in image:
                ctx.fail(where, "an image has either a pattern or a source")
            try:
                ctx.write(path, convert(ctx.source(image, where, "source"), os.path.splitext(path)[1]))
            except subprocess.CalledProcessError as error:
                ctx.fail(where + ("source",), "ImageMagick cannot convert it: " +
                         error.stderr.decode("latin-1", "replace").strip())
            continue
        if not path.lower().endswith(".tga"):
            ctx.fail(where + ("path",), "a pattern image is written as .tga")
        kind = ctx.string(image, where, "pattern")
        if kind not in PATTERNS:
            ctx.fail(where + ("pattern",), f"unknown pattern '{kind}' (known: {', '.join(PATTERNS)})")
        size = ctx.integer(image, where, "size", 1, 1024, 64)
        if size & (size - 1):
            ctx.fail(where + ("size",), f"'size' = {size} is not a power of two")
        colors = image.get("colors", [[255, 255, 255, 255]])
        if (not isinstance(colors, list) or not colors or
                not all(isinstance(c, list) and len(c) == 4 and all(isinstance(v, int) and 0 <= v <= 255 for v in c)
                        for c in colors)):
            ctx.fail(where + ("colors",), "'colors' must be [r, g, b, a] lists of 0 to 255")
        ctx.write(path, tga(pattern(kind, size, colors, ctx.random(path))))
