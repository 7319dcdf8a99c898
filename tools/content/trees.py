"""The "trees" kind: the zone trees of the tree kit. Every [[tree]] is a
species written as one of our tree model files (packed as
"zones/trees/<model>.npk" holding "<model>.nif"), its bark and leaf textures,
and its row of "treemap.csv"; every [[cluster]] is a row of
"tree_clusters.csv". Both tables go into their archives in "zones/trees"
(one header line). A species' shape varies a little with the seed."""
import struct

import numpy as np

from . import archives, images, settings

KEYS = {"kind", "tree", "cluster"}
TREE_KEYS = {"name", "model", "seeds", "scale", "height_offset", "speedtree_only", "shape", "bark", "leaf",
             "branch_light", "leaf_light"}
CLUSTER_KEYS = {"name", "tree", "positions"}
FOLDER = "zones/trees"

# The model file: "NTRE", version 1, then these fields in order (little-endian).
MODEL_FIELDS = [
    ("height", "f", 400.0), ("base_radius", "f", 20.0), ("tip_radius", "f", 4.0), ("sections", "H", 8),
    ("branches", "H", 8), ("branch_start", "f", 0.35), ("branch_length", "f", 0.45), ("branch_angle", "f", 55.0),
    ("branch_radius", "f", 0.45), ("fronds", "H", 2), ("frond_size", "f", 90.0), ("leaves", "H", 300),
    ("leaf_size", "f", 40.0), ("crown_radius", "f", 120.0), ("radial_segments", "B", 8), ("branch_levels", "B", 3),
    ("frond_levels", "B", 2), ("leaf_levels", "B", 3), ("rock_angles", "B", 4), ("rock_amplitude", "f", 12.0),
    ("bark_repeat", "f", 3.0), ("leaf_rect", "4f", (0.0, 0.0, 1.0, 1.0)), ("frond_rect", "4f", (0.0, 0.0, 1.0, 1.0)),
]
# Fields a seed varies, by up to this fraction either way.
VARIED = {"height": 0.1, "crown_radius": 0.15, "branch_angle": 0.1}


def model_bytes(shape):
    """The model file of a shape (field name to value; others default)."""
    out = bytearray(b"NTRE" + struct.pack("<H", 1))
    for name, code, default in MODEL_FIELDS:
        value = shape.get(name, default)
        out += struct.pack("<" + code, *value) if code == "4f" else struct.pack("<" + code, value)
    return bytes(out)


def varied_shape(shape, rng):
    varied = dict(shape)
    for name, spread in VARIED.items():
        default = next(d for n, _, d in MODEL_FIELDS if n == name)
        varied[name] = float(shape.get(name, default)) * float(1 + rng.uniform(-spread, spread))
    return varied


def bark_texture(color, rng, size=64):
    """Vertical furrows of the bark colour."""
    columns = 0.7 + 0.3 * np.sin(np.arange(size) * 2 * np.pi * 6 / size + rng.uniform(0, 6.28))
    shade = columns[None, :] * (0.85 + 0.15 * rng.random((size, size)))
    image = np.empty((size, size, 4))
    image[:, :, :3] = np.array(color, dtype=np.float64)[None, None, :] * shade[:, :, None]
    image[:, :, 3] = 255
    return np.clip(np.rint(image), 0, 255).astype(np.uint8)


def leaf_texture(color, rng, size=64):
    """A few leaves on a clear ground: opaque inside each leaf's ellipse."""
    y, x = np.mgrid[0:size, 0:size] / (size - 1) * 2 - 1
    alpha = np.zeros((size, size))
    shade = np.ones((size, size))
    for _ in range(7):
        cx, cy = rng.uniform(-0.55, 0.55, 2)
        turn = rng.uniform(0, np.pi)
        u = (x - cx) * np.cos(turn) + (y - cy) * np.sin(turn)
        v = -(x - cx) * np.sin(turn) + (y - cy) * np.cos(turn)
        inside = (u / 0.42) ** 2 + (v / 0.2) ** 2 <= 1
        alpha[inside] = 255
        shade[inside] = rng.uniform(0.75, 1.1)
    image = np.empty((size, size, 4))
    image[:, :, :3] = np.array(color, dtype=np.float64)[None, None, :] * shade[:, :, None]
    image[:, :, 3] = alpha
    return np.clip(np.rint(image), 0, 255).astype(np.uint8)


def _colour_list(ctx, table, at, key, default):
    value = table.get(key, default)
    if not (isinstance(value, list) and len(value) == 3 and all(isinstance(v, int) and 0 <= v <= 255 for v in value)):
        ctx.fail(at + (key,), f"'{key}' is three whole numbers 0 to 255")
    return value


def build(desc, ctx):
    ctx.table(desc, (), KEYS, {"tree"})
    map_rows, names = [], set()
    for index, tree in enumerate(ctx.tables(desc["tree"], ("tree",), TREE_KEYS, {"name", "model", "seeds"})):
        at = ("tree", index)
        name = ctx.string(tree, at, "name")
        model = ctx.string(tree, at, "model")
        seeds = tree["seeds"]
        if not (isinstance(seeds, list) and 1 <= len(seeds) <= 3 and all(isinstance(s, int) and s > 0 for s in seeds)):
            ctx.fail(at + ("seeds",), "'seeds' lists one to three seeds above 0")
        shape = ctx.table(tree.get("shape", {}), at + ("shape",), {n for n, _, _ in MODEL_FIELDS}, set())
        rng = ctx.random(f"tree {model}")
        archives.write_archive(ctx, f"{FOLDER}/{model}.npk", [(f"{model}.nif", model_bytes(varied_shape(shape, rng)))])
        bark = _colour_list(ctx, tree, at, "bark", [105, 78, 52])
        leaf = _colour_list(ctx, tree, at, "leaf", [70, 140, 55])
        ctx.write(f"{FOLDER}/{model}_bark.tga", images.tga(bark_texture(bark, rng)))
        ctx.write(f"{FOLDER}/{model}_leaf.tga", images.tga(leaf_texture(leaf, rng)))
        branch_light = _colour_list(ctx, tree, at, "branch_light", [100, 100, 0])
        leaf_light = _colour_list(ctx, tree, at, "leaf_light", [100, 100, 0])
        map_rows.append([name, f"{model}.spt", f"{model}_bark.tga", f"{model}_leaf.tga",
                         ctx.integer(tree, at, "height_offset", -10000, 10000, 0),
                         ctx.integer(tree, at, "scale", 1, 1000, 100), *(seeds + [0] * (4 - len(seeds))),
                         *branch_light, *leaf_light, 2 if tree.get("speedtree_only", False) else 0])
        names.add(name.lower())
    cluster_rows = []
    for index, cluster in enumerate(ctx.tables(desc.get("cluster", []), ("cluster",), CLUSTER_KEYS,
                                               {"name", "tree", "positions"})):
        at = ("cluster", index)
        tree = ctx.string(cluster, at, "tree")
        if tree.lower() not in names:
            ctx.fail(at + ("tree",), f"'{tree}' is not a tree of this description")
        positions = cluster["positions"]
        if (not isinstance(positions, list) or not 1 <= len(positions) <= 10 or
                not all(isinstance(p, list) and len(p) == 3 and any(p) for p in positions)):
            ctx.fail(at + ("positions",), "'positions' lists one to ten [x, y, z] offsets other than [0, 0, 0]")
        row = [ctx.string(cluster, at, "name"), tree]
        for p in positions + [[0, 0, 0]] * (10 - len(positions)):
            row += p
        cluster_rows.append(row)
    archives.write_archive(ctx, f"{FOLDER}/treemap.mpk", [
        ("treemap.csv", settings.csv_text(["Name,Model,Bark,Leaf,Offset,Scale,Seed0,Seed1,Seed2,Seed3,BD,BA,BE,"
                                           "LD,LA,LE,Kind"], map_rows).encode("latin-1"))])
    archives.write_archive(ctx, f"{FOLDER}/tree_clusters.mpk", [
        ("tree_clusters.csv", settings.csv_text(["Name,Tree,Positions"], cluster_rows).encode("latin-1"))])
