"""Dungeon zones: room templates made as scene texts by this module and
written by the nif_text tool into packs of zones/dnifs, and the zone's lists
(dungeon.chunk, dungeon.place, dungeon.prop, dungeon.water,
dungeon.water.csv, portals.csv and sector.dat) in its datNNN.mpk.

Every room template is a box of the given size, authored with +z up and
tagged by node names as the dungeon loader reads them: "dungswitch" holds
"Bounding" (the floor the room lookup casts at), "Collidee" (floor, walls and
ceiling), "pickee" (the walkable floor), "Visible" and "door001"; the
portals "portal01" (east wall) and "portal02" (west wall) are nodes holding
one quad each. Props are crates whose "collisionswitch" holds their
"Collidee"."""
import os
import tempfile

from . import archives, nifs, settings

KEYS = {"kind", "zone", "template", "room", "prop", "portal", "water"}
TEMPLATE_KEYS = {"name", "size", "kind"}
ROOM_KEYS = {"template", "position", "angle", "outdoor", "water_level", "liquid"}
PROP_KEYS = {"template", "room", "position", "scale"}
PORTAL_KEYS = {"from", "number", "to"}
WATER_KEYS = {"corners", "position", "kind", "room"}
LIQUIDS = {"none": 0, "water": 4, "lava": 6}


def _numbers(ctx, table, where, key, count):
    value = table.get(key)
    if (not isinstance(value, list) or len(value) != count or
            not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
        ctx.fail(where + (key,), f"'{key}' must be {count} numbers")
    return [float(v) for v in value]


def _quad(name, corners):
    """A mesh of one quad seen from both sides."""
    values = " ".join(nifs.number(v) for corner in corners for v in corner)
    return (f'mesh "{name}" {{\n  vertices {{ {values} }}\n'
            f'  triangles {{ 0 1 2 0 2 3 0 2 1 0 3 2 }}\n}}\n')


def _node(name, body):
    return f'node "{name}" {{\n{body}}}\n'


def room_scene(name, size):
    x, y, z = size
    floor = [(0, 0, 0), (x, 0, 0), (x, y, 0), (0, y, 0)]
    ceiling = [(0, 0, z), (x, 0, z), (x, y, z), (0, y, z)]
    walls = [
        [(0, 0, 0), (x, 0, 0), (x, 0, z), (0, 0, z)],
        [(0, y, 0), (x, y, 0), (x, y, z), (0, y, z)],
    ]
    east = [(x, y * 0.25, 0), (x, y * 0.75, 0), (x, y * 0.75, z * 0.8), (x, y * 0.25, z * 0.8)]
    west = [(0, y * 0.25, 0), (0, y * 0.75, 0), (0, y * 0.75, z * 0.8), (0, y * 0.25, z * 0.8)]
    leaf = [(x - 10, y * 0.25, 0), (x - 10, y * 0.75, 0), (x - 10, y * 0.75, z * 0.8), (x - 10, y * 0.25, z * 0.8)]
    collidee = _quad("floor", floor) + _quad("ceiling", ceiling) + "".join(
        _quad(f"wall{i}", wall) for i, wall in enumerate(walls))
    switch = (_node("Bounding", _quad("bounds", floor)) + _node("Collidee", collidee)
              + _node("pickee", _quad("walk", floor)) + _node("door001", _quad("leaf", leaf))
              + _node("Visible", _quad("look", floor)))
    return _node(name, _node("dungswitch", switch) + _node("portal01", _quad("east", east))
                 + _node("portal02", _quad("west", west)))


def crate_scene(name, size):
    x, y, z = size
    top = [(0, 0, z), (x, 0, z), (x, y, z), (0, y, z)]
    return _node(name, _node("collisionswitch", _node("Collidee", _quad("lid", top))) + _node("Visible", _quad("top", top)))


def nif_bytes(ctx, text, where):
    with tempfile.TemporaryDirectory() as folder:
        text_path = os.path.join(folder, "scene.txt")
        out_path = os.path.join(folder, "scene.nif")
        with open(text_path, "w", encoding="latin-1") as out:
            out.write(text)
        status, error = ctx.write_scene(text_path, out_path)
        if status != 0:
            ctx.fail(where, f"{nifs.TOOL} failed on the generated scene: {error.strip()}")
        with open(out_path, "rb") as made:
            return made.read()


def build(desc, ctx):
    """kind = "dungeons": zone (its number), [[template]] (name .nif, size
    [x, y, z], kind "room" or "crate"), [[room]] (template index, position,
    angle in radians about z, outdoor, water_level, liquid none/water/lava),
    [[prop]] (template, room, position, scale), [[portal]] (from, number,
    to) and [[water]] (corners A, B, C, D, position, kind water/lava, room)."""
    ctx.table(desc, (), KEYS, {"zone", "template", "room", "portal"})
    zone = ctx.integer(desc, (), "zone", 0, 499)
    chunk = []
    kinds = []
    for index, template in enumerate(ctx.tables(desc["template"], ("template",), TEMPLATE_KEYS, {"name", "size"})):
        where = ("template", index)
        name = ctx.string(template, where, "name")
        if not name.endswith(".nif") or len(name) > 63 or "/" in name:
            ctx.fail(where + ("name",), "a template name is a file name ending in .nif (at most 63 characters)")
        size = _numbers(ctx, template, where, "size", 3)
        kind = ctx.string(template, where, "kind", "room")
        if kind not in ("room", "crate"):
            ctx.fail(where + ("kind",), "a template is a 'room' or a 'crate'")
        stem = name[:-4]
        text = room_scene(stem, size) if kind == "room" else crate_scene(stem, size)
        archives.write_archive(ctx, f"zones/dnifs/{stem}.npk", [(name, nif_bytes(ctx, text, where))])
        chunk.append(name)
        kinds.append(kind)

    def template_of(table, where):
        index = ctx.integer(table, where, "template", 0, len(chunk) - 1)
        return index

    places = []
    rooms = ctx.tables(desc["room"], ("room",), ROOM_KEYS, {"template", "position"})
    for index, room in enumerate(rooms):
        where = ("room", index)
        template = template_of(room, where)
        x, y, z = _numbers(ctx, room, where, "position", 3)
        angle = ctx.number(room, where, "angle", -7, 7, 0)
        liquid = ctx.string(room, where, "liquid", "none")
        if liquid not in LIQUIDS:
            ctx.fail(where + ("liquid",), "'liquid' is none, water or lava")
        places.append([template, x, y, z, angle, 0, 0, 1, ctx.integer(room, where, "outdoor", 0, 1, 0),
                       ctx.integer(room, where, "water_level", -100000, 100000, 0), LIQUIDS[liquid]])

    props = []
    for index, prop in enumerate(ctx.tables(desc.get("prop", []), ("prop",), PROP_KEYS,
                                            {"template", "room", "position"})):
        where = ("prop", index)
        x, y, z = _numbers(ctx, prop, where, "position", 3)
        props.append([template_of(prop, where), x, y, z, 0, 0, 0, 1, 0,
                      ctx.integer(prop, where, "room", 0, len(rooms) - 1), ctx.number(prop, where, "scale", 0.01, 100, 1)])

    portals = []
    for index, portal in enumerate(ctx.tables(desc["portal"], ("portal",), PORTAL_KEYS, {"from", "number", "to"})):
        where = ("portal", index)
        portals.append([ctx.integer(portal, where, "from", 0, len(rooms) - 1), ctx.integer(portal, where, "number", 1, 2),
                        ctx.integer(portal, where, "to", 0, len(rooms) - 1)])

    water = []
    links = []
    for index, plane in enumerate(ctx.tables(desc.get("water", []), ("water",), WATER_KEYS,
                                             {"corners", "position", "room"})):
        where = ("water", index)
        corners = _numbers(ctx, plane, where, "corners", 12)
        position = _numbers(ctx, plane, where, "position", 3)
        kind = ctx.string(plane, where, "kind", "water")
        if kind not in ("water", "lava"):
            ctx.fail(where + ("kind",), "'kind' is water or lava")
        water.append([f"plane{index}"] + corners + position + [LIQUIDS[kind]])
        links.append([ctx.integer(plane, where, "room", 0, len(rooms) - 1), index])

    def lines(rows):
        return "".join(",".join(nifs.number(v) if isinstance(v, float) else str(v) for v in row) + "\n"
                       for row in rows)

    entries = [
        ("dungeon.chunk", "".join(name + "\n" for name in chunk)),
        ("dungeon.place", "; template, x, y, z, angle, axis x, y, z, outdoor, water level, liquid\n" + lines(places)),
        ("portals.csv", "from,portal,to\n" + lines(portals)),
        ("sector.dat", settings.ini_text([("dungeonfix", {"applyfix": 1})])),
    ]
    if props:
        entries.append(("dungeon.prop", lines(props)))
    if water:
        entries += [("dungeon.water", lines(water)), ("dungeon.water.csv", lines(links))]
    archives.write_archive(ctx, f"zones/zone{zone:03d}/dat{zone:03d}.mpk",
                           [(name, text.encode("latin-1")) for name, text in entries])
