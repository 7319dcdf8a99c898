"""Terrain data beside a zone's maps: the cell textures of "lodNNN.mpk" (one
"texXX-YY.bmp" and one "lodXX-YY.bmp" per cell, the names the client reads
there for classic and for layered terrain, coloured by height and shaded
like the shadow map, cut by ImageMagick from one picture of the whole
zone), the shared detail texture "zones/d00.bmp", and NHD height grids for
structures."""
import os
import struct
import subprocess
import tempfile

import numpy as np

from . import archives, images

CELL_PIXELS = 64
# Ground colours from the water's edge up to the highest ground.
RAMP = np.array([[176, 160, 110], [92, 140, 60], [70, 110, 50], [120, 100, 80], [150, 148, 140]], dtype=np.float64)
WATER = np.array([60, 90, 130], dtype=np.float64)


def zone_picture(ground, shadow, water_level, cell_samples):
    """An RGB picture of the zone, CELL_PIXELS per cell, row y and column x of
    the height samples (u along x, v along y)."""
    low, high = float(water_level), float(max(ground.max(), water_level + 1))
    t = np.clip((ground - low) / (high - low), 0, 1) * (len(RAMP) - 1)
    index = np.minimum(t.astype(int), len(RAMP) - 2)
    frac = (t - index)[:, :, None]
    colour = RAMP[index] * (1 - frac) + RAMP[index + 1] * frac
    colour = np.where((ground < water_level)[:, :, None], WATER, colour)
    colour *= (shadow.astype(np.float64) / 255.0)[:, :, None]
    repeat = CELL_PIXELS // cell_samples
    colour = np.repeat(np.repeat(colour, repeat, axis=0), repeat, axis=1)
    return np.clip(np.rint(colour), 0, 255).astype(np.uint8)


def bmp_tiles(rgb, tile, count):
    """24-bit BMPs of an RGB picture cut by ImageMagick into tile x tile
    pieces, row by row; count of them."""
    rgba = np.dstack((rgb, np.full(rgb.shape[:2], 255, np.uint8)))
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "picture.tga")
        with open(source, "wb") as out:
            out.write(images.tga(rgba))
        subprocess.run(["convert", source, "-crop", f"{tile}x{tile}", "+repage", "-strip", "-type", "TrueColor",
                        "BMP3:" + os.path.join(folder, "tile%03d.bmp")], check=True, capture_output=True)
        pieces = []
        for n in range(count):
            with open(os.path.join(folder, f"tile{n:03d}.bmp"), "rb") as piece:
                pieces.append(piece.read())
    return pieces


def cell_textures(ground, shadow, water_level, cell_samples, cells):
    """[("texXX-YY.bmp", bytes), ("lodXX-YY.bmp", the same bytes)] for every
    cell of a square zone; tile n is cell (n % cells, n // cells). The
    client reads the first name while it draws the classic terrain, the
    second while it draws layered terrain, where a cell without layers
    keeps it."""
    picture = zone_picture(ground, shadow, water_level, cell_samples)
    tiles = bmp_tiles(picture, CELL_PIXELS, cells * cells)
    return [(f"{prefix}{n % cells:02d}-{n // cells:02d}.bmp", tile) for n, tile in enumerate(tiles)
            for prefix in ("tex", "lod")]


def write_cell_textures(ctx, folder, number, ground, shadow, water_level, cell_samples, cells):
    archives.write_archive(ctx, f"{folder}/lod{number:03d}.mpk",
                           cell_textures(ground, shadow, water_level, cell_samples, cells))


def detail_texture(rng):
    """A grey noise texture the near terrain repeats over its colour."""
    grey = images.pattern("noise", CELL_PIXELS, [[200, 200, 200, 255]], rng)
    return bmp_tiles(grey[:, :, :3], CELL_PIXELS, 1)[0]


def nhd_bytes(name, cell_size, x0, y0, heights):
    """An NHD height grid: heights is (rows, columns) of signed 16-bit values,
    the grid starting at column x0 and row y0 (in cells of cell_size)."""
    heights = np.asarray(heights)
    rows, columns = heights.shape
    encoded = name.encode("latin-1")
    header = b"NHD" + struct.pack("<HH", 1, len(encoded)) + encoded
    header += struct.pack("<Hiiii", cell_size, x0, x0 + columns, y0, y0 + rows)
    return header + np.clip(np.rint(heights), -32768, 32767).astype("<i2").tobytes()
