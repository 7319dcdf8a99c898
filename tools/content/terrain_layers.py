"""A zone's layered ground, its terrain archive "terNNN.mpk": "textures.csv"
gives every cell of the zone (the tiles of the first 8 by 8 cells) three
layers, grass over the whole cell, rock where the ground is steep and sand
along the water, and the cell's blend map "patchXXYY-00.dds" weights them (its
green channel the rock, its blue channel the sand). The layers' textures are
"zones/TerrainTex/zNNN_<layer>.dds", seeded noise of the layer's colour."""
import numpy as np

from . import archives, heightmaps, images

TILES_PER_SIDE = 8
LAYER_TEXTURE_SIDE = 64
# The layers in drawing order: (name, colour); the first covers the cell.
LAYERS = (("grass", (92, 124, 60, 255)), ("rock", (128, 122, 112, 255)), ("sand", (176, 160, 112, 255)))
# Repeats of a layer texture across the zone.
TILING = 128
# Rock shows from this slope (height per world unit) and covers the ground
# at twice it; sand covers the ground up to SAND_BAND units above the water
# and fades out over as much again.
ROCK_SLOPE = 0.35
SAND_BAND = 250.0


def weights(ground, water_level):
    """The rock and sand weights (0 to 1) of every height sample."""
    dx, dy = heightmaps.slopes(ground)
    slope = np.hypot(dx, dy)
    rock = np.clip(slope / ROCK_SLOPE - 1.0, 0.0, 1.0)
    if water_level > 0:
        sand = np.clip(2.0 - (ground - water_level) / SAND_BAND, 0.0, 1.0)
    else:
        sand = np.zeros_like(rock)
    return rock, sand


def blend_map(rock, sand):
    """A cell's blend map: red full (the first layer's own alpha), green the
    rock, blue the sand, alpha full."""
    rgba = np.full(rock.shape + (4,), 255, dtype=np.uint8)
    rgba[:, :, 1] = np.rint(rock * 255)
    rgba[:, :, 2] = np.rint(sand * 255)
    return rgba


def layer_rows(number, cells):
    """The textures.csv rows: x, y, texture, rotation, offset u and v, scale
    u and v, enabled, tiling, wrap, second texture, colour, values A, B, C."""
    return [[x, y, f"z{number:03d}_{name}", 0, 0, 0, 1, 1, 1, TILING, 1, "", 0, 32, 0, 16]
            for y in range(cells) for x in range(cells) for name, _ in LAYERS]


def write_layers(ctx, folder, number, ground, water_level, cell_samples, size):
    """Writes the zone's terrain archive into its folder and its layer
    textures into "zones/TerrainTex"."""
    cells = min(size, TILES_PER_SIDE)
    rock, sand = weights(ground.astype(np.float64), water_level)
    entries = [("textures.csv", ("x,y,texture,rotation,offset u,offset v,scale u,scale v,enabled,tiling,wrap,"
                                 "second,colour,a,b,c\r\n" +
                                 "".join(",".join(str(v) for v in row) + "\r\n"
                                         for row in layer_rows(number, cells))).encode("latin-1"))]
    for y in range(cells):
        for x in range(cells):
            rows = np.s_[y * cell_samples:(y + 1) * cell_samples, x * cell_samples:(x + 1) * cell_samples]
            entries.append((f"patch{x:02d}{y:02d}-00.dds", images.dds(blend_map(rock[rows], sand[rows]))))
    archives.write_archive(ctx, f"{folder}/ter{number:03d}.mpk", entries)
    rng = ctx.random(f"zone{number}.layers")
    for name, colour in LAYERS:
        ctx.write(f"zones/TerrainTex/z{number:03d}_{name}.dds",
                  images.dds(images.pattern("noise", LAYER_TEXTURE_SIDE, [colour], rng)))
