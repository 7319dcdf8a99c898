"""The "zones" kind: a region's zone set. It writes "zones/zones.mpk" (its
"zones.dat" names the regions and zones) and, for every outdoor zone, the
zone's archives in its folder "zones/zoneNNN": "datNNN.mpk" with the PCX maps
and "sector.dat", "csvNNN.mpk" with "sector.dat", "borders.csv", "nifs.csv",
"fixtures.csv" and "zonejump.csv" (no jumps), "stNNN.mpk" with "toosteep.pcx",
"terNNN.mpk" with the layered ground (terrain_layers.py), and the fixture NIFs
in "zones/nifs"."""
import os
import numpy as np

from . import archives, grass, heightmaps, images, nifs, settings, terrain_data, terrain_layers

CELL_UNITS = 8192
SAMPLES_PER_CELL = 32

KEYS = {"kind", "region", "zone"}
REGION_KEYS = {"id", "keys"}
ZONE_KEYS = {"id", "name", "region", "type", "origin", "size", "temperature", "terrain", "fixture"}
TERRAIN_KEYS = {"low", "high", "scale_factor", "offset_factor", "water_level", "water_type", "steep", "fog_amount",
                "fog_clip", "water"}
WATER_KEYS = {"type", "name", "texture", "height", "flow", "depth", "valley", "banks", "level_bed"}
FIXTURE_KEYS = {"name", "scene", "patch", "count", "scale"}
PATCH_KEYS = {"samples", "spacing", "height"}


def _value(ctx, where, value):
    if isinstance(value, bool) or not isinstance(value, (int, str)):
        ctx.fail(where, "a zones.dat value is a whole number or a text")
    return value


def build(desc, ctx):
    """[[region]]: id and the keys of its zones.dat section. [[zone]]: id
    (0 to 499), name, region, type (0 to 4), origin [x, y] and size in cells,
    temperature, and for outdoor zones (types 0 and 3) a [zone.terrain] and
    [[zone.fixture]] lists (see README.md)."""
    ctx.table(desc, (), KEYS, {"region"})
    sections = []
    marchfall = set()
    housing = set()
    for index, region in enumerate(ctx.tables(desc["region"], ("region",), REGION_KEYS, {"id"})):
        where = ("region", index)
        number = ctx.integer(region, where, "id", 0, 999)
        keys = ctx.table(region.get("keys", {}), where + ("keys",), set(region.get("keys", {})))
        sections.append((f"region{number:03d}", {k: _value(ctx, where + ("keys", k), v) for k, v in keys.items()}))
        if keys.get("marchfall"):
            marchfall.add(number)
        if keys.get("zirodova"):
            housing.add(number)
    for index, zone in enumerate(ctx.tables(desc.get("zone", []), ("zone",), ZONE_KEYS,
                                            {"id", "name", "region", "origin", "size"})):
        sections.append(build_zone(zone, ("zone", index), ctx, marchfall, housing))
    names = [name for name, _ in sections]
    if len(set(names)) != len(names):
        ctx.fail(("region",), "a region or zone is described twice")
    zones_dat = settings.ini_text(sections).encode("latin-1")
    archives.write_archive(ctx, "zones/zones.mpk", [("zones.dat", zones_dat)])
    ctx.write("zones/d00.bmp", terrain_data.detail_texture(ctx.random("detail")))


def build_zone(zone, where, ctx, marchfall=frozenset(), housing=frozenset()):
    """The zone's zones.dat keys; the data of a zone of a marchfall region
    lives under "marchfall/", of a housing region under "zirodova/"."""
    number = ctx.integer(zone, where, "id", 0, 499)
    kind = ctx.integer(zone, where, "type", 0, 4, 0)
    size = ctx.integer(zone, where, "size", 1, 16)
    origin = zone["origin"]
    if (not isinstance(origin, list) or len(origin) != 2 or
            not all(isinstance(v, int) and not isinstance(v, bool) and 0 <= v <= 128 - size for v in origin)):
        ctx.fail(where + ("origin",), f"'origin' must be two cell numbers 0 to {128 - size}")
    name = ctx.string(zone, where, "name")
    if len(name) > 63:
        ctx.fail(where + ("name",), "a zone name has at most 63 characters")
    keys = {"enabled": 1, "region": ctx.integer(zone, where, "region", 0, 999), "name": name, "type": kind,
            "region_offset_x": origin[0], "region_offset_y": origin[1], "width": size, "height": size,
            "temperature": ctx.integer(zone, where, "temperature", -100, 200, 40)}
    if kind in (0, 3):
        if "terrain" not in zone:
            ctx.fail(where, "an outdoor zone needs a [zone.terrain] table")
        root = "marchfall/" if keys["region"] in marchfall else "zirodova/" if keys["region"] in housing else ""
        if root and "fixture" in zone:
            ctx.fail(where + ("fixture",), "zones of a marchfall or housing region have no fixtures here")
        build_outdoor(zone, where, number, size, ctx, root)
    elif "terrain" in zone or "fixture" in zone:
        ctx.fail(where + ("type",), "only outdoor zones (types 0 and 3) have terrain and fixtures")
    return f"zone{number:03d}", keys


def build_outdoor(zone, where, number, size, ctx, root=""):
    at = where + ("terrain",)
    terrain = ctx.table(zone["terrain"], at, TERRAIN_KEYS, {"low", "high"})
    scale_factor = ctx.integer(terrain, at, "scale_factor", 1, 255, 8)
    offset_factor = ctx.integer(terrain, at, "offset_factor", 1, 255, 128)
    top = 255 * (scale_factor + offset_factor)
    low = ctx.number(terrain, at, "low", 0, top)
    high = ctx.number(terrain, at, "high", low, top)
    water_level = ctx.number(terrain, at, "water_level", 0, top, 0)
    water_type = ctx.string(terrain, at, "water_type", "LAKE")
    steep = ctx.number(terrain, at, "steep", 0.01, 100, 1.0)
    # The fog's depth in percent and the far distance of the view.
    fog_amount = ctx.integer(terrain, at, "fog_amount", 0, 100, 0)
    fog_clip = ctx.integer(terrain, at, "fog_clip", 100, 65535, 640)

    samples = size * SAMPLES_PER_CELL
    ground = heightmaps.heights(ctx.random(f"zone{number}.heights"), samples, low, high)
    sections = [("terrain", {"scalefactor": scale_factor, "offsetfactor": offset_factor}),
                ("river00", lake_keys(water_level, water_type, samples))]
    channels = []
    for index, water in enumerate(ctx.tables(terrain.get("water", []), at + ("water",), WATER_KEYS,
                                             {"height", "banks"})):
        where_water = at + ("water", index)
        keys, banks, bottom = water_keys(ctx, water, where_water)
        sections.append((f"river{index + 1:02d}", keys))
        channels.append((channel_mask(banks, samples), index + 1))
        valley = ctx.number(water, where_water, "valley", 0, 65535, 0)
        ground = dig_bed(ground, banks, bottom, valley, ctx.integer(water, where_water, "level_bed", 0, 1, 0))
    if fog_amount:
        sections.append(("fog", {"amount": fog_amount, "clip": fog_clip}))
    terrain_map, offset_map = heightmaps.split_heights(ground, scale_factor, offset_factor)
    joined = heightmaps.joined_heights(terrain_map, offset_map, scale_factor, offset_factor)
    sector = settings.ini_text(sections)
    folder = f"{root}zones/zone{number:03d}"
    maps = {
        "terrain.pcx": terrain_map, "offset.pcx": offset_map, "shadow.pcx": heightmaps.shadow_map(joined),
        "water.pcx": water_indices(heightmaps.water_map(joined, water_level), channels),
    }
    grass_maps = grass.zone_maps(joined, water_level, ctx.random(f"zone{number}.grass"))
    archives.write_archive(ctx, f"{folder}/dat{number:03d}.mpk",
                           [(name, images.pcx(pixels)) for name, pixels in maps.items()] +
                           list(grass_maps.items()) + [("sector.dat", sector.encode("latin-1"))])
    terrain_data.write_cell_textures(ctx, folder, number, joined, maps["shadow.pcx"], water_level, SAMPLES_PER_CELL,
                                     size)
    terrain_layers.write_layers(ctx, folder, number, joined, water_level, SAMPLES_PER_CELL, size)
    archives.write_archive(ctx, f"{folder}/st{number:03d}.mpk",
                           [("toosteep.pcx", images.pcx(heightmaps.steep_map(joined, steep)))])
    nif_rows, fixture_rows = build_fixtures(zone, where, number, joined, water_level, ctx)
    tables = {
        "sector.dat": sector,
        "borders.csv": "".join(",".join(["1"] * 9) + "\n" for _ in range(4)),
        "nifs.csv": settings.csv_text(["Grid,Unused,NIF,Normals", "id,,name,dir"], nif_rows),
        "fixtures.csv": settings.csv_text(["ID,NIF,Unused,X,Y,Z,Angle,Scale", "id,grid,,x,y,z,deg,percent"],
                                          fixture_rows),
        # No zone jumps (the service moves the player between the demo's
        # zones): the table's first row is empty, which ends it.
        "zonejump.csv": "\r\n",
    }
    archives.write_archive(ctx, f"{folder}/csv{number:03d}.mpk",
                           [(name, text.encode("latin-1")) for name, text in tables.items()])


def lake_keys(water_level, water_type, samples):
    """The zone's standing water at its water level: one flat body over the
    whole zone (bank points in units of one height sample, 256 world units),
    seen where the ground lies below it."""
    keys = {"height": int(water_level), "type": water_type}
    if water_level > 0:
        keys.update({"bankpoints": 2, "left00": "0,0", "right00": f"{samples},0", "left01": f"0,{samples}",
                     "right01": f"{samples},{samples}"})
    return keys


def water_keys(ctx, water, at):
    """A river or lava pool's sector.dat section, its bank points (pairs of
    [left x, left y, right x, right y] in units of 256 world units) and the
    height its bed is dug down to (depth below the surface)."""
    banks = water["banks"]
    if (not isinstance(banks, list) or not 2 <= len(banks) <= 64 or
            not all(isinstance(b, list) and len(b) == 4 and all(isinstance(v, int) for v in b) for b in banks)):
        ctx.fail(at + ("banks",), "banks are 2 to 64 [left x, left y, right x, right y] points")
    height = int(ctx.number(water, at, "height", 0, 65535))
    keys = {"type": ctx.string(water, at, "type", "RIVER"), "height": height,
            "flow": ctx.integer(water, at, "flow", 0, 1000, 10), "bankpoints": len(banks)}
    for key in ("name", "texture"):
        if key in water:
            keys[key] = ctx.string(water, at, key)
    for i, (lx, ly, rx, ry) in enumerate(banks):
        keys[f"left{i:02d}"] = f"{lx},{ly}"
        keys[f"right{i:02d}"] = f"{rx},{ry}"
    depth = ctx.number(water, at, "depth", 0, 65535, 0)
    return keys, banks, height - depth


def dig_bed(ground, banks, bottom, valley, level_bed):
    """The ground with a water body's bed dug down to bottom between the
    banks and its valley rising by valley per sample outside them; a level
    bed (a wading shelf) is also filled up to bottom where the ground between
    the banks lay lower."""
    samples = ground.shape[0]
    dug = np.minimum(ground, bottom + valley * bank_distance(banks, samples))
    return np.where(channel_mask(banks, samples), bottom, dug) if level_bed else dug


def channel_mask(banks, samples):
    """The samples (rows y, columns x) inside the strip between the banks:
    the quadrilaterals of consecutive bank pairs, by the even-odd rule."""
    y, x = np.mgrid[0:samples, 0:samples].astype(np.float64)
    inside = np.zeros((samples, samples), dtype=bool)
    for (lx0, ly0, rx0, ry0), (lx1, ly1, rx1, ry1) in zip(banks, banks[1:]):
        corners = [(lx0, ly0), (lx1, ly1), (rx1, ry1), (rx0, ry0)]
        crossing = np.zeros_like(inside)
        for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
            if ay == by:
                continue
            spans = (ay > y) != (by > y)
            at_x = ax + (y - ay) * (bx - ax) / (by - ay)
            crossing ^= spans & (x < at_x)
        inside |= crossing
    return inside


def bank_distance(banks, samples):
    """The distance in samples of every sample from the strip between the
    banks (0 inside it): the ground of a valley rises with it."""
    y, x = np.mgrid[0:samples, 0:samples].astype(np.float64)
    outline = [(b[0], b[1], n[0], n[1]) for b, n in zip(banks, banks[1:])]
    outline += [(b[2], b[3], n[2], n[3]) for b, n in zip(banks, banks[1:])]
    outline += [(banks[0][0], banks[0][1], banks[0][2], banks[0][3]),
                (banks[-1][0], banks[-1][1], banks[-1][2], banks[-1][3])]
    nearest = np.full((samples, samples), np.inf)
    for ax, ay, bx, by in outline:
        dx, dy = bx - ax, by - ay
        length = max(dx * dx + dy * dy, 1e-9)
        t = np.clip(((x - ax) * dx + (y - ay) * dy) / length, 0, 1)
        nearest = np.minimum(nearest, np.hypot(x - ax - t * dx, y - ay - t * dy))
    return np.where(channel_mask(banks, samples), 0.0, nearest)


def water_indices(water, channels):
    """The water map with each dug channel marked by its section number."""
    water = water.copy()
    for mask, index in channels:
        water[mask] = index
    return water


def build_fixtures(zone, where, number, ground, water_level, ctx):
    """The zone's fixture NIFs and their rows of nifs.csv and fixtures.csv:
    each fixture kind is placed count times on dry ground at seeded places,
    turned and scaled at random."""
    nif_rows, fixture_rows = [], []
    samples = ground.shape[0]
    for index, fixture in enumerate(ctx.tables(zone.get("fixture", []), where + ("fixture",), FIXTURE_KEYS,
                                               {"name", "count"})):
        at = where + ("fixture", index)
        name = ctx.string(fixture, at, "name")
        if not name.lower().endswith(".nif") or "/" in name or "\\" in name:
            ctx.fail(at + ("name",), "a fixture NIF is a file name ending in .nif")
        path = f"zones/nifs/{name}"
        if ("scene" in fixture) == ("patch" in fixture):
            ctx.fail(at, "a fixture has either a scene or a patch")
        if "scene" in fixture:
            nifs.write_scene_file(ctx, ctx.source(fixture, at, "scene"), path)
        else:
            scene, cell, rise = patch_scene(fixture, at, name, ctx)
            nifs.write_scene_text(ctx, scene, path, at + ("patch",))
            ctx.write(path[:-4] + ".nhd", terrain_data.nhd_bytes(name[:-4], cell, -(rise.shape[0] // 2),
                                                                 -(rise.shape[0] // 2), rise))
        with open(os.path.join(ctx.install, path), "rb") as nif:
            archives.write_archive(ctx, path[:-4] + ".npk", [(name, nif.read())])
        grid = index + 1
        nif_rows.append([grid, 0, name, 0] + [0] * 16 + [0, 0, 0])
        low, high = fixture.get("scale", [100, 100])
        if not all(isinstance(v, int) and 1 <= v <= 1000 for v in (low, high)) or low > high:
            ctx.fail(at + ("scale",), "'scale' must be [low, high] percent, 1 to 1000")
        rng = ctx.random(f"zone{number}.fixture{index}")
        placed = 0
        for _ in range(ctx.integer(fixture, at, "count", 0, 1000) * 20):
            if placed == fixture["count"]:
                break
            x, y = rng.integers(0, samples * heightmaps.SAMPLE_UNITS, 2)
            z = ground[y // heightmaps.SAMPLE_UNITS, x // heightmaps.SAMPLE_UNITS]
            if z < water_level:
                continue
            placed += 1
            fixture_id = len(fixture_rows) + 1
            fixture_rows.append([fixture_id, grid, 0, int(x), int(y), int(z), int(rng.integers(0, 360)),
                                 int(rng.integers(low, high + 1)), 0, 0, 0, 1, 0, 0, fixture_id, 0, 0, 0, 1])
    return nif_rows, fixture_rows


def patch_scene(fixture, at, name, ctx):
    """A mound: a height-map patch of seeded noise as a scene text, with the
    patch's sample spacing and its heights (for the mound's height grid)."""
    where = at + ("patch",)
    patch = ctx.table(fixture["patch"], where, PATCH_KEYS, {"samples", "spacing", "height"})
    samples = ctx.integer(patch, where, "samples", 2, 64)
    spacing = ctx.number(patch, where, "spacing", 0.01, 4096)
    height = ctx.number(patch, where, "height", 0.01, 65535)
    rise = heightmaps.fractal_noise(ctx.random(name), samples, octaves=3) * height
    # Sink the edges so that the mound meets the ground.
    edge = np.minimum.outer(*(2 * [np.minimum(np.arange(samples), np.arange(samples)[::-1])]))
    rise = rise * np.clip(edge / max(samples // 4, 1), 0, 1)
    values = " ".join(nifs.number(v) for v in rise.astype(np.float32).ravel())
    centre = -spacing * (samples - 1) / 2
    return (f'node "{name[:-4]}" {{\n  mesh "ground" {{\n    translate {nifs.number(centre)} {nifs.number(centre)} 0\n'
            f'    heightpatch {samples} {samples} {nifs.number(spacing)} {{ {values} }}\n'
            f'    texture "textures\\\\demo_ground.tga"\n  }}\n}}\n'), max(int(spacing), 1), rise
