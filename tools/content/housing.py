"""The "housing" kind: the player-house catalogue. Writes
"zirodova/zirodova.mpk" with the model table "ph_houses.csv" and the texture
table "ph_textures.csv", each house's exterior and interior scene
"zirodova/nifs/<model>_ext.nif" and "<model>_int.nif" named to the house
node conventions (collision switch, door, roof and wall parts, porch,
banners and shields with their emblem nodes, chimney smoke point, garden
points, floor and wall planes, carpets, hook-point places), and the part
textures "zirodova/textures/<name>.dds": three variants of roof and walls
and ten of door and trim per house; and the garden items' models
"zirodova/nifs/<model>.nif" (the "item" node a garden point holds)."""
from . import archives, nifs, settings
from .keeps import dds

KEYS = {"kind", "house", "garden_item"}
HOUSE_KEYS = {"name", "model", "size", "garden", "colors"}
GARDEN_ITEM_KEYS = {"model", "size", "colors"}
GARDEN_ITEM_COLOR_KEYS = {"base", "top"}
COLOR_KEYS = {"roof", "walls", "door", "trim"}
VARIANTS = {"roof": 3, "walls": 3, "door": 10, "trim": 10}
GARDEN_SPACING = 80
HOOK_WORDS = ("Bpoint", "Tpoint", "Mpoint", "Vpoint")
# The chimney smoke: row 2 of the spell effect models (gamedata.toml), kind 1
# (a housing effect, "zirodova/effects/<name>.nif").
CHIMNEY_EFFECT = 2
SMOKE_EFFECT = "chimney_smoke"
# The window panes: dark glass, and the warm glow the lights put over it.
WINDOW_TEXTURE = "zirodova/textures/window_glass.dds"
WINDOW_GLOW = "zirodova/textures/window_glow.dds"
# The interior's light places name the zone's light definitions.
INTERIOR_LIGHTS = ("light001", "light002")


def _box(name, centre, size, colour):
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    c = " ".join(nifs.number(v / 255.0) for v in colour[:3])
    return (f'mesh "{name}" {{ translate {cx} {cy} {cz} box {sx} {sy} {sz} '
            f'material {{ name "house" ambient {c} diffuse {c} specular 0 0 0 emissive 0 0 0 shine 4 alpha 1 }} }}\n')


def _tent(centre, size):
    """The porch tent: its material on the "Tent" node, which the house's
    porch colour replaces."""
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    return (f'material {{ name "tent" ambient 0.8 0.8 0.8 diffuse 0.8 0.8 0.8 specular 0 0 0 emissive 0 0 0 '
            f'shine 4 alpha 1 }} mesh "tent" {{ translate {cx} {cy} {cz} box {sx} {sy} {sz} }}')


def _shade(colour, step):
    return [max(0, min(255, v + step)) for v in colour[:3]] + [255]


def _pane(name, centre, size):
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    return (f'mesh "{name}" {{ translate {cx} {cy} {cz} box {sx} {sy} {sz} '
            f'texture "{WINDOW_TEXTURE}" {{ glow "{WINDOW_GLOW}" }} }}\n')


def smoke_scene():
    """Three grey puffs that rise from the chimney top and loop."""
    puffs = "".join(
        f'node "puff{i}" {{ keyframe {{ cycle loop active 1 frequency 1 phase {nifs.number(i)} range 0 3 '
        f'position {{ 0 0 0 0  3 {nifs.number(10 * (i - 1))} 0 150 }} }}\n'
        f'  mesh "smoke{i}" {{ box {nifs.number(24 + 8 * i)} {nifs.number(24 + 8 * i)} {nifs.number(24 + 8 * i)} '
        'material { ambient 0.55 0.55 0.55 diffuse 0.55 0.55 0.55 emissive 0.25 0.25 0.25 alpha 0.6 } '
        'alpha { blend 1 source 6 destination 7 } } }\n'
        for i in range(3))
    return f'node "{SMOKE_EFFECT}" {{\n{puffs}}}\n'


def exterior_scene(model, size, garden, colours):
    """A house standing on z = 0 in its own model space with its garden
    points in a grid in front of it; the door hangs on its hinge under the
    door node ("action001")."""
    w, d, h = size
    cols, rows = garden
    points = "".join(
        f'node "GPoint{r * 16 + c}" {{ translate {nifs.number((c - (cols - 1) / 2) * GARDEN_SPACING)} '
        f'{nifs.number(-d / 2 - GARDEN_SPACING * (r + 1))} 0 }}\n'
        for r in range(rows) for c in range(cols))
    return (f'node "{model}" {{\n'
            f' node "collisionswitch" {{ node "action001" {{ translate {nifs.number(-w / 12)} {nifs.number(-d / 2 - 2)} 0 '
            f'node "door" {{ {_box("door", (w / 12, -2, h / 4), (w / 6, 4, h / 2), colours["door"])} }} }} '
            f'node "collidee" {{ {_box("hull", (0, 0, h / 2), (w, d, h), colours["walls"])} }} }}\n'
            f' node "material" {{ {_box("walls", (0, 0, h / 2), (w, d, h), colours["walls"])} }}\n'
            f' node "roof" {{ {_box("roof", (0, 0, h + h / 8), (w * 1.1, d * 1.1, h / 4), colours["roof"])} }}\n'
            f' node "chimney" {{ {_box("chimney", (w / 3, 0, h * 1.15), (w / 10, w / 10, h / 2), colours["trim"])} }}\n'
            f' node "supports" {{ {_box("beam", (-w / 2, -d / 2, h / 2), (8, 8, h), colours["trim"])} }}\n'
            f' node "shutters" {{ {_box("shutter", (w / 4, -d / 2 - 2, h * 0.6), (w / 8, 3, h / 6), colours["trim"])} }}\n'
            f' node "porch" {{ node "Tent" {{ {_tent((0, -d / 2 - 30, h / 2), (w / 2, 60, 4))} }} '
            f'node "porchsupports" {{ {_box("post", (w / 4, -d / 2 - 60, h / 4), (6, 6, h / 2), colours["trim"])} }} }}\n'
            f' node "porchcollision" {{ }}\n'
            f' node "banners" {{ node "emblem" {{ {_box("banner", (-w / 4, -d / 2 - 3, h * 0.7), (20, 2, 40), (200, 40, 40))} }} }}\n'
            f' node "shields" {{ node "emblem" {{ {_box("shield", (w / 4, -d / 2 - 3, h * 0.3), (20, 2, 20), (40, 40, 200))} }} }}\n'
            f' node "SmokePoint01" {{ translate {nifs.number(w / 3)} 0 {nifs.number(h * 1.4)} }}\n'
            f' node "windows" {{ {_pane("pane1", (-w / 4, -d / 2 - 1, h * 0.6), (w / 8, 2, h / 6))}'
            f'{_pane("pane2", (w / 4 - w / 6, -d / 2 - 1, h * 0.6), (w / 8, 2, h / 6))} }}\n'
            f' node "options" {{ }}\n'
            f' node "garden" {{\n{points} }}\n'
            '}\n')


def _textured_box(name, centre, size, texture):
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    return f'mesh "{name}" {{ translate {cx} {cy} {cz} box {sx} {sy} {sz} texture "{texture}" }}\n'


def garden_item_texture(model, part):
    return f"zirodova/textures/{model}_{part}.dds"


def garden_item_scene(model, size):
    """A garden item standing on z = 0: a base with a top over it, both under
    the "item" node that a garden point hangs. The item catalogue replaces
    materials, so the colours are textures."""
    w, d, h = size
    return (f'node "{model}" {{\n node "item" {{\n'
            f'  {_textured_box("base", (0, 0, h * 0.3), (w, d, h * 0.6), garden_item_texture(model, "base"))}'
            f'  {_textured_box("top", (0, 0, h * 0.8), (w * 0.9, d * 0.9, h * 0.4), garden_item_texture(model, "top"))}'
            ' }\n}\n')


def interior_scene(model, size, colours):
    """The inside: floor and wall planes, four carpets, lights and hook-point
    places."""
    w, d, h = size
    carpets = "".join(f'node "carpet{f + 1:03d}" {{ {_box(f"rug{f + 1}", (0, 0, 1 + f * h), (w / 2, d / 2, 1), colours["trim"])} }}\n'
                      for f in range(4))
    lights = "".join(f'node "{name}" {{ translate 0 0 {nifs.number(h * 0.8)} }} ' for name in INTERIOR_LIGHTS)
    hooks = "".join(f'node "{word}001" {{ translate {nifs.number(-w / 3 + i * w / 6)} {nifs.number(d / 3)} 0 }}\n'
                    for i, word in enumerate(HOOK_WORDS))
    return (f'node "{model}" {{\n'
            f' node "collisionswitch" {{ node "action001" {{ translate 0 {nifs.number(-d / 2)} 0 }} '
            f'node "collidee" {{ {_box("floor", (0, 0, -2), (w, d, 4), colours["walls"])} }} }}\n'
            f' node "door" {{ {_box("door", (0, -d / 2 + 2, h / 4), (w / 6, 4, h / 2), colours["door"])} }}\n'
            f' node "Floors" {{ node "Floorplane1" {{ }} }}\n'
            f' node "Walls" {{ node "Wallplane1" {{ translate 0 {nifs.number(d / 2)} {nifs.number(h / 2)} }} }}\n'
            f' node "Options" {{ }}\n'
            f' node "lights" {{ {lights}}}\n'
            f' node "banners" {{ node "emblem" {{ }} }}\n'
            f' node "shields" {{ node "emblem" {{ }} }}\n'
            + carpets + hooks + '}\n')


def build(desc, ctx):
    """kind = "housing": [[house]] (name, model, size [w, d, h], garden
    [columns, rows] of garden points up to 16 x 16, colors {roof, walls,
    door, trim} as [r, g, b, a]); [[garden_item]] (model, size [w, d, h],
    colors {base, top})."""
    ctx.table(desc, (), KEYS, {"house"})
    model_rows = []
    texture_rows = []
    for i, house in enumerate(ctx.tables(desc["house"], ("house",), HOUSE_KEYS, {"name", "model", "size", "colors"})):
        where = ("house", i)
        name = ctx.string(house, where, "name")
        model = ctx.string(house, where, "model")
        if not model.replace("_", "").isalnum():
            ctx.fail(where + ("model",), "a model name is letters, digits and underscores")
        size = house["size"]
        if not isinstance(size, list) or len(size) != 3 or not all(isinstance(v, (int, float)) and v > 0 for v in size):
            ctx.fail(where + ("size",), "size is three positive numbers")
        garden = house.get("garden", [4, 4])
        if (not isinstance(garden, list) or len(garden) != 2
                or not all(isinstance(v, int) and 1 <= v <= 16 for v in garden)):
            ctx.fail(where + ("garden",), "garden is [columns, rows], each 1 to 16")
        colours = ctx.table(house["colors"], where + ("colors",), COLOR_KEYS, COLOR_KEYS)
        bases = {}
        for part, count in VARIANTS.items():
            bases[part] = len(texture_rows) + 1
            for v in range(count):
                texture = f"{model}_{part}{v}"
                ctx.write(f"zirodova/textures/{texture}.dds", dds(_shade(colours[part], 24 * v)))
                texture_rows.append([len(texture_rows) + 1, f"{name} {part} {v}", texture])
        nifs.write_scene_text(ctx, exterior_scene(model, size, garden, colours), f"zirodova/nifs/{model}_ext.nif", where)
        nifs.write_scene_text(ctx, interior_scene(model, size, colours), f"zirodova/nifs/{model}_int.nif", where)
        model_rows.append([i + 1, name, f"{model}_ext", f"{model}_int", bases["roof"], bases["walls"], bases["door"],
                           bases["trim"], CHIMNEY_EFFECT, 1, 1])

    for i, item in enumerate(ctx.tables(desc.get("garden_item", []), ("garden_item",), GARDEN_ITEM_KEYS,
                                        GARDEN_ITEM_KEYS)):
        where = ("garden_item", i)
        model = ctx.string(item, where, "model")
        if not model.replace("_", "").isalnum():
            ctx.fail(where + ("model",), "a model name is letters, digits and underscores")
        size = item["size"]
        if not isinstance(size, list) or len(size) != 3 or not all(isinstance(v, (int, float)) and v > 0 for v in size):
            ctx.fail(where + ("size",), "size is three positive numbers")
        colours = ctx.table(item["colors"], where + ("colors",), GARDEN_ITEM_COLOR_KEYS, GARDEN_ITEM_COLOR_KEYS)
        for part in GARDEN_ITEM_COLOR_KEYS:
            ctx.write(garden_item_texture(model, part), dds(colours[part]))
        nifs.write_scene_text(ctx, garden_item_scene(model, size), f"zirodova/nifs/{model}.nif", where)

    ctx.write(WINDOW_TEXTURE, dds((40, 45, 60, 255)))
    ctx.write(WINDOW_GLOW, dds((255, 200, 90, 255)))
    nifs.write_scene_text(ctx, smoke_scene(), f"zirodova/effects/{SMOKE_EFFECT}.nif", ("house",))

    def table(rows, header):
        return settings.csv_text([str(len(rows)), header], rows).encode("latin-1")

    archives.write_archive(ctx, "zirodova/zirodova.mpk",
                           [("ph_houses.csv", table(model_rows, "number,name,exterior,interior,roof,material,door,"
                                                                "trim,chimney,banner,shield")),
                            ("ph_textures.csv", table(texture_rows, "number,name,file"))])
