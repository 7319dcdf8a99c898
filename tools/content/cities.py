"""The "cities" kind: the data of city and sky-city zones. A [[city]] writes
the zone's "zones/zoneNNN/DATNNN.MPK" with "city.csv" and "adjacency.csv" and
one pack "zones/zoneNNN/NIFS/<base>NN.npk" per tile, each tile a square of
ground with its footprint, an interior, a collision floor, a house and a
door. A [[skycity]] writes the zone's "DATNNN.MPK" with the room, prop and
portal lists and "sector.dat", and the room templates as packs in
"zones/dnifs". The zones themselves are listed in zones.dat by the "zones"
kind."""
import os

from . import archives, nifs, settings

KEYS = {"kind", "city", "skycity"}
CITY_KEYS = {"zone", "base", "columns", "rows", "tile_size"}
SKY_KEYS = {"zone", "template", "rooms", "room_size"}

# How tile c is treated while the player stands on tile r.
NEAR, ADJACENT = 1, 2


def _box(name, centre, size, colour):
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    r, g, b = (nifs.number(v) for v in colour)
    return (f'    mesh "{name}" {{\n      translate {cx} {cy} {cz}\n      box {sx} {sy} {sz}\n'
            f'      material {{ ambient {r} {g} {b} diffuse {r} {g} {b} specular 0 0 0 emissive 0 0 0 shine 4 alpha 1 }}\n'
            f'    }}\n')


def _plane(name, centre, size):
    cx, cy = (nifs.number(v) for v in centre)
    s = nifs.number(size)
    return f'      mesh "{name}" {{ translate {cx} {cy} 0 plane {s} {s} 1 1 }}\n'


def tile_scene(name, x0, y0, size):
    """A tile's scene in its own model space: the tile covers x0 to x0 + size
    and y0 to y0 + size at height 0."""
    centre = (x0 + size / 2, y0 + size / 2)
    corner = (x0 + size / 4, y0 + size / 4)
    return (f'node "{name}" {{\n'
            f'  node "ext00 (footprint)" {{\n{_plane("footprint", centre, size)}  }}\n'
            f'  node "footprints" {{\n    node "int01" {{\n{_plane("inside", corner, size / 2)}    }}\n  }}\n'
            f'  node "collisionswitch" {{\n{_plane("ground", centre, size)}  }}\n'
            f'  node "house" {{\n{_box("walls", (*corner, 150), (size / 3, size / 3, 300), (0.6, 0.5, 0.4))}  }}\n'
            f'  node "door001" {{\n{_box("leaf", (corner[0], corner[1] - size / 6, 100), (80, 8, 200), (0.4, 0.25, 0.1))}'
            f'  }}\n}}\n')


def adjacency(columns, rows):
    """Tiles 1 to columns x rows laid out row by row: a tile is adjacent to
    itself and to the tiles beside it, near to the diagonal ones."""
    count = columns * rows
    matrix = [[0] * (count + 1) for _ in range(count + 1)]
    for r in range(1, count + 1):
        rx, ry = (r - 1) % columns, (r - 1) // columns
        for c in range(1, count + 1):
            cx, cy = (c - 1) % columns, (c - 1) // columns
            step = abs(cx - rx) + abs(cy - ry)
            if step <= 1:
                matrix[r][c] = ADJACENT
            elif abs(cx - rx) == 1 and abs(cy - ry) == 1:
                matrix[r][c] = NEAR
    lines = ["tile," + ",".join(str(c) for c in range(1, 51))]
    for r in range(1, 51):
        values = matrix[r][1:] + [0] * (50 - count) if r <= count else [0] * 50
        lines.append(",".join([str(r)] + [str(v) for v in values]))
    return "\n".join(lines) + "\n"


def _pack_scene(ctx, scene, path, where):
    nifs.write_scene_text(ctx, scene, path, where)
    with open(os.path.join(ctx.install, *path.split("/")), "rb") as nif:
        return nif.read()


def build_city(city, where, ctx):
    number = ctx.integer(city, where, "zone", 0, 499)
    base = ctx.string(city, where, "base")
    if not base.isalnum() or len(base) > 20:
        ctx.fail(where + ("base",), "a tile base name is up to 20 letters and digits")
    columns = ctx.integer(city, where, "columns", 1, 7, 2)
    rows = ctx.integer(city, where, "rows", 1, 7, 2)
    size = ctx.integer(city, where, "tile_size", 256, 8192, 2048)
    folder = f"zones/zone{number:03d}"
    lines = [f"{columns * rows},tiles"]
    for tile in range(1, columns * rows + 1):
        name = f"{base}{tile:02d}.nif"
        x0 = ((tile - 1) % columns) * size
        y0 = ((tile - 1) // columns) * size
        data = _pack_scene(ctx, tile_scene(name[:-4], x0, y0, size), f"{folder}/NIFS/{name}", where)
        archives.write_archive(ctx, f"{folder}/NIFS/{name[:-4]}.npk", [(name, data)])
        lines.append(f"{tile},{name}")
    tables = [("city.csv", ("\n".join(lines) + "\n").encode("latin-1")),
              ("adjacency.csv", adjacency(columns, rows).encode("latin-1"))]
    archives.write_archive(ctx, f"{folder}/DAT{number:03d}.MPK", tables)


def room_scene(name, size):
    """A sky-city room template: under "dungswitch" its bounding volume and
    floor collidee, and a door."""
    half = size / 2
    return (f'node "{name}" {{\n  node "dungswitch" {{\n'
            f'    node "Bounding" {{\n      node "bvRoom" {{\n{_plane("volume", (half, half), size)}      }}\n    }}\n'
            f'    node "Collidee" {{\n{_plane("floor", (half, half), size)}    }}\n'
            f'    node "Visible" {{\n{_box("walls", (half, half, 10), (size, size, 20), (0.5, 0.5, 0.6))}    }}\n'
            f'  }}\n  node "door001" {{\n{_box("leaf", (half, 0, 100), (80, 8, 200), (0.4, 0.25, 0.1))}  }}\n}}\n')


def build_skycity(sky, where, ctx):
    number = ctx.integer(sky, where, "zone", 0, 499)
    template = ctx.string(sky, where, "template")
    if not template.isalnum() or len(template) > 30:
        ctx.fail(where + ("template",), "a room template name is up to 30 letters and digits")
    rooms = ctx.integer(sky, where, "rooms", 1, 50, 3)
    size = ctx.integer(sky, where, "room_size", 256, 8192, 1024)
    name = f"{template}.nif"
    data = _pack_scene(ctx, room_scene(template, size), f"zones/dnifs/{name}", where)
    archives.write_archive(ctx, f"zones/dnifs/{template}.npk", [(name, data)])
    places = "".join(f"0,{room * size},0,0,0,0,0,1,1,0\n" for room in range(rooms))
    portals = f"{2 * (rooms - 1)}\n" + "".join(f"{a},0,{b}\n{b},0,{a}\n" for a, b in zip(range(rooms), range(1, rooms)))
    sector = settings.ini_text([("sky", {"noskyflag": 1})])
    tables = [("skycity.chunk", f"{name}\n".encode("latin-1")), ("skycity.place", places.encode("latin-1")),
              ("skycity.prop", b""), ("portals.csv", portals.encode("latin-1")),
              ("sector.dat", sector.encode("latin-1"))]
    archives.write_archive(ctx, f"zones/zone{number:03d}/DAT{number:03d}.MPK", tables)


def build(desc, ctx):
    """kind = "cities": [[city]] (zone, tile base name, columns and rows of
    tiles, tile_size) and [[skycity]] (zone, room template name, rooms,
    room_size)."""
    ctx.table(desc, (), KEYS)
    for index, city in enumerate(ctx.tables(desc.get("city", []), ("city",), CITY_KEYS, {"zone", "base"})):
        build_city(city, ("city", index), ctx)
    for index, sky in enumerate(ctx.tables(desc.get("skycity", []), ("skycity",), SKY_KEYS, {"zone", "template"})):
        build_skycity(sky, ("skycity", index), ctx)
