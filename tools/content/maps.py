"""The map window's data: "ui/maps/regions.dat" and "ui/maps/areas.dat", and
the map pictures of outdoor zones and of their regions, drawn from each
zone's own heights (recomputed from the area description that builds the
zone, with the same seed and purpose, so the map shows the ground the player
walks).

    kind = "maps"
    source = "region001.toml"   # the area that builds the zones
    [[map]]
    zone = 1
    size = 256                  # pixels of the zone's map
    [map.region]
    description = "..."
    size = 256                  # pixels of the region's map
    zone_size = 192             # pixels of the zone on the region's map
    zone_offset = [32, 32]      # its top left corner there
    [[map.area]]
    name = "..."                # empty: the list shows "Area <n>"
    realm = 0                   # 0: every realm
    box = [x, y, width, height] # zone units
    description = "..."

Each map writes "ui/maps/z<zone>.dds" for its zone, "z<zone>_<area>.dds" for
each area (the box cut out of the zone's picture) and "r<region>.dds"; every
zone is the only one of its region."""
import os
import subprocess
import tempfile
import tomllib
import zlib

import numpy as np

from . import heightmaps, images, settings, terrain_data, zones

KEYS = {"kind", "source", "map"}
MAP_KEYS = {"zone", "size", "region", "area"}
REGION_KEYS = {"description", "size", "zone_size", "zone_offset"}
AREA_KEYS = {"name", "realm", "box", "description"}
CELL_UNITS = 8192


def zone_heights(source_path, zone, seed):
    """The heights, shadow and water level of an outdoor zone as the zones kind
    makes them for the area description at source_path."""
    with open(source_path, "rb") as handle:
        desc = tomllib.load(handle)
    for entry in desc.get("zone", []):
        if entry.get("id") == zone:
            break
    else:
        return None
    terrain = entry["terrain"]
    scale_factor = terrain.get("scale_factor", 8)
    offset_factor = terrain.get("offset_factor", 128)
    rng = np.random.default_rng([seed, zlib.crc32(os.path.basename(source_path).encode()),
                                 zlib.crc32(f"zone{zone}.heights".encode())])
    samples = entry["size"] * zones.SAMPLES_PER_CELL
    ground = heightmaps.heights(rng, samples, float(terrain["low"]), float(terrain["high"]))
    joined = heightmaps.joined_heights(*heightmaps.split_heights(ground, scale_factor, offset_factor),
                                       scale_factor, offset_factor)
    return entry, joined, heightmaps.shadow_map(joined), float(terrain.get("water_level", 0))


def dds(rgb, size):
    """An uncompressed DDS of an RGB picture scaled to size by size."""
    rgba = np.dstack((rgb, np.full(rgb.shape[:2], 255, np.uint8)))
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "picture.tga")
        target = os.path.join(folder, "picture.dds")
        with open(source, "wb") as out:
            out.write(images.tga(rgba))
        subprocess.run(["convert", source, "-resize", f"{size}x{size}!", "-strip", "-define",
                        "dds:compression=none", "-define", "dds:mipmaps=0", target], check=True, capture_output=True)
        with open(target, "rb") as result:
            return result.read()


def framed(picture):
    """The picture with a dark border, as the map pictures are drawn."""
    out = picture.copy()
    out[:2, :] = out[-2:, :] = 40
    out[:, :2] = out[:, -2:] = 40
    return out


def build(desc, ctx):
    ctx.table(desc, (), KEYS, {"source", "map"})
    source = ctx.source(desc, (), "source")
    zone_sections, region_sections = [], []
    for index, entry in enumerate(ctx.tables(desc["map"], ("map",), MAP_KEYS, {"zone", "region"})):
        zone_section, region_section = build_map(entry, ("map", index), source, ctx)
        if any(section[0] == region_section[0] for section in region_sections):
            ctx.fail(("map", index, "zone"), f"a second map of {region_section[0]}")
        zone_sections.append(zone_section)
        region_sections.append(region_section)
    ctx.write("ui/maps/areas.dat", settings.ini_text(zone_sections))
    ctx.write("ui/maps/regions.dat", settings.ini_text(region_sections))


def build_map(desc, where, source, ctx):
    """Writes the pictures of one zone and of its region; returns the zone's
    section of areas.dat and the region's section of regions.dat."""
    number = ctx.integer(desc, where, "zone", 0, 511)
    size = ctx.integer(desc, where, "size", 32, 1024, 256)
    made = zone_heights(source, number, ctx.seed)
    if made is None:
        ctx.fail(where + ("zone",), f"zone {number} is not an outdoor zone of {os.path.basename(source)}")
    zone, ground, shadow, water_level = made
    cells = zone["size"]
    region = ctx.table(desc["region"], where + ("region",), REGION_KEYS, {"description"})
    region_size = ctx.integer(region, where + ("region",), "size", 32, 1024, 256)
    zone_size = ctx.integer(region, where + ("region",), "zone_size", 8, region_size, region_size)
    offset = region.get("zone_offset", [0, 0])
    if (not isinstance(offset, list) or len(offset) != 2 or
            not all(isinstance(v, int) and 0 <= v <= region_size - zone_size for v in offset)):
        ctx.fail(where + ("region", "zone_offset"),
                 f"'zone_offset' must be two pixel numbers 0 to {region_size - zone_size}")

    picture = terrain_data.zone_picture(ground, shadow, water_level, zones.SAMPLES_PER_CELL)
    ctx.write(f"ui/maps/z{number:03d}.dds", dds(framed(picture), size))
    region_picture = np.full((region_size, region_size, 3), (70, 90, 120), np.uint8)
    small = dds(picture, zone_size)
    region_picture_path = f"ui/maps/r{zone['region']:03d}.dds"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "zone.dds")
        with open(path, "wb") as out:
            out.write(small)
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    region_picture[offset[1]:offset[1] + zone_size, offset[0]:offset[0] + zone_size] = \
        np.frombuffer(raw, np.uint8).reshape(zone_size, zone_size, 3)
    ctx.write(region_picture_path, dds(framed(region_picture), region_size))

    width = cells * CELL_UNITS
    area_keys = {}
    areas = ctx.tables(desc.get("area", []), where + ("area",), AREA_KEYS, {"box"})
    for index, area in enumerate(areas):
        at = where + ("area", index)
        box = area["box"]
        if (not isinstance(box, list) or len(box) != 4 or not all(isinstance(v, int) for v in box) or
                box[2] <= 0 or box[3] <= 0 or box[0] < 0 or box[1] < 0 or
                box[0] + box[2] > width or box[1] + box[3] > width):
            ctx.fail(at + ("box",), f"'box' must be [x, y, width, height] inside the zone's {width} units")
        scale = picture.shape[0] / width
        x0, y0 = int(box[0] * scale), int(box[1] * scale)
        x1, y1 = max(x0 + 1, int((box[0] + box[2]) * scale)), max(y0 + 1, int((box[1] + box[3]) * scale))
        ctx.write(f"ui/maps/z{number:03d}_{index:02d}.dds", dds(framed(picture[y0:y1, x0:x1]), size))
        area_keys.update({f"area{index}_x": box[0], f"area{index}_y": box[1], f"area{index}_z": -1,
                          f"area{index}_width": box[2], f"area{index}_height": box[3], f"area{index}_depth": -1,
                          f"area{index}_name": ctx.string(area, at, "name", ""),
                          f"area{index}_desc": ctx.string(area, at, "description", ""),
                          f"area{index}_realm": ctx.integer(area, at, "realm", 0, 3, 0)})
    zone_section = (f"zone{number:03d}", {"area_count": len(areas), **area_keys})
    region_section = (f"region{zone['region']:03d}", {
        "zone_count": 1, "zone_width": zone_size, "zone_height": zone_size,
        "region_desc": ctx.string(region, where + ("region",), "description"),
        "zone0_number": number, "zone0_left": 0, "zone0_top": 0, "zone0_width": width, "zone0_height": width,
        "zone0_offsetx": offset[0], "zone0_offsety": offset[1], "zone0_realm": 0,
        "zone0_desc": zone.get("name", "")})
    return zone_section, region_section
