"""The "grass" kind: the region's grass types ("zones/textures/grass.csv",
read with two header lines) and the grass texture; and the grass maps of an
outdoor zone (type-list number × 10, density and shade per 256-unit square),
which the zones kind packs into the zone's data archive."""
import numpy as np

from . import images, settings

KEYS = {"kind", "texture", "type"}
TEXTURE_KEYS = {"path", "size", "color", "blades"}
TYPE_KEYS = {"id", "group", "weight", "shape", "depth", "width", "height", "scale_random", "texels", "color"}
# Shapes the grass builder knows: crossed quads, fan, tuft, bent and drooping blades.
SHAPES = range(0, 5)


def _pair(ctx, table, at, key, default):
    value = table.get(key, default)
    if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, int) and 0 <= v <= 32767 for v in value)):
        ctx.fail(at + (key,), f"'{key}' is [base, random], whole numbers 0 to 32767")
    return value


def blade_texture(size, color, blades, rng):
    """Upright blades on a clear ground: alpha 255 on the blades, 0 between."""
    image = np.zeros((size, size, 4), dtype=np.uint8)
    for _ in range(blades):
        x = int(rng.integers(1, size - 1))
        top = int(rng.integers(0, size // 3))
        lean = float(rng.uniform(-0.25, 0.25))
        for y in range(top, size):
            t = (y - top) / max(size - top, 1)
            column = int(round(x + lean * (size - y)))
            width = max(1, int(round(1 + 2 * t)))
            for c in range(column - width // 2, column + (width + 1) // 2):
                if 0 <= c < size:
                    shade = 0.6 + 0.4 * (1 - t)
                    image[y, c, :3] = np.clip(np.array(color) * shade, 0, 255)
                    image[y, c, 3] = 255
    return image


def build(desc, ctx):
    ctx.table(desc, (), KEYS, {"texture", "type"})
    texture = ctx.table(desc["texture"], ("texture",), TEXTURE_KEYS, {"path"})
    size = ctx.integer(texture, ("texture",), "size", 16, 512, 64)
    color = texture.get("color", [90, 150, 60])
    ctx.write(ctx.string(texture, ("texture",), "path"),
              images.tga(blade_texture(size, color, ctx.integer(texture, ("texture",), "blades", 1, 256, 24),
                                       ctx.random("grass texture"))))
    rows = []
    for index, kind in enumerate(ctx.tables(desc["type"], ("type",), TYPE_KEYS, {"id", "group", "shape"})):
        at = ("type", index)
        shape = ctx.integer(kind, at, "shape", 0, 4)
        depth = _pair(ctx, kind, at, "depth", [0, 0])
        width = _pair(ctx, kind, at, "width", [16, 8])
        height = _pair(ctx, kind, at, "height", [40, 20])
        texels = kind.get("texels", [0, size, 0, size])
        if not (isinstance(texels, list) and len(texels) == 4):
            ctx.fail(at + ("texels",), "'texels' is [left, right, tip, base]")
        red, green, blue = kind.get("color", [255, 255, 255])
        rows.append([ctx.integer(kind, at, "id", 1, 255), 0, ctx.integer(kind, at, "group", 0, 25),
                     ctx.integer(kind, at, "weight", 0, 1000, 1), shape, *depth, *width, *height,
                     ctx.integer(kind, at, "scale_random", 0, 1000, 0), *texels, red, green, blue])
    ctx.write("zones/textures/grass.csv",
              settings.csv_text(["Id,Unused,Group,Weight,Shape,Depth,,Width,,Height,,Scale,Left,Right,Tip,Base,R,G,B",
                                 "id,,group,w,s,d,dr,w,wr,h,hr,sr,l,r,t,b,r,g,b"], rows))


def zone_maps(ground, water_level, rng):
    """The grass maps of a zone whose heights (one sample per 256 units, rows
    along y) are given: grass of list 1 on low dry ground, list 2 higher up,
    denser on gentle slopes, none under water; the shade follows the slope."""
    heights = ground.astype(np.float64)
    dy, dx = np.gradient(heights, 256.0)
    slope = np.hypot(dx, dy)
    dry = heights > water_level + 50
    middle = np.median(heights[dry]) if dry.any() else 0
    group = np.where(heights < middle, 1, 2)
    noise = rng.random(heights.shape)
    density = np.where(dry, np.clip(150 * (1 - slope * 2) * (0.6 + 0.4 * noise), 0, 255), 0)
    shade = np.clip(220 - slope * 400, 60, 255)
    return {
        "grassmap.pcx": images.pcx((group * 10).astype(np.uint8)),
        "densemap.pcx": images.pcx(density.astype(np.uint8)),
        "shademap.pcx": images.pcx(shade.astype(np.uint8)),
    }
