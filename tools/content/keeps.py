"""The "keeps" kind: the frontier keep catalogue of a marchfall region.
Writes "marchfall/marchfall.mpk" with the four tables ("mf_pieces.csv",
"mf_tiers.csv", "mf_textures.csv", "mf_materials.csv"), one model
"marchfall/nifs/<model>.nif" per piece type, named to the keep node
conventions (damage nodes, collision switch, shadow casters, doors,
hookpoints, crumble attach node), and the realm skins and damage overlays
as "marchfall/nifs/<file>.dds"."""
import numpy as np

from . import archives, images, nifs, settings

KEYS = {"kind", "piece", "tier", "realm_colors", "door_color"}
PIECE_KEYS = {"name", "model", "size", "gate", "hookpoints"}
TIER_KEYS = {"name", "levels"}
LEVELS = 5
REALM_LETTERS = "amh"
DAMAGE_STATES = (2, 3, 4)
TEXTURE_SIDE = 16


def dds(rgba, side=TEXTURE_SIDE):
    """An uncompressed 32-bit DDS of one colour (r, g, b, a in 0..255)."""
    return images.dds(np.full((side, side, 4), rgba, dtype=np.uint8))


def _colour_text(colour):
    return " ".join(nifs.number(v / 255.0) for v in colour)


def _box(name, centre, size, material, colour=(160, 160, 160)):
    cx, cy, cz = (nifs.number(v) for v in centre)
    sx, sy, sz = (nifs.number(v) for v in size)
    c = _colour_text(colour)
    return (f'mesh "{name}" {{ translate {cx} {cy} {cz} box {sx} {sy} {sz} '
            f'material {{ name "{material}" ambient {c} diffuse {c} specular 0 0 0 emissive 0 0 0 shine 4 alpha 1 }} }}\n')


def piece_scene(model, size, gate, hookpoints):
    """A piece in its own model space, standing on z = 0: intact and damaged
    forms with their collidees, shadow casters, a crumble attach node, a
    door for gates and hookpoints on top."""
    w, d, h = size
    intact = _box("wall", (0, 0, h / 2), (w, d, h), "!Stone")
    rubble = _box("rubble", (0, 0, h / 6), (w, d, h / 3), "!Stone")
    parts = [f'node "!visible_undamaged" {{ {intact} }}\n', f'node "!visible_damaged" {{ {rubble} }}\n',
             f'node "!collidee_undamaged" {{ node "collidee" {{ {intact} }} }}\n',
             f'node "!collidee_damaged" {{ node "collidee" {{ {rubble} }} }}\n',
             f'node "E_attach_crumble_01" {{ translate 0 0 {nifs.number(h / 2)} }}\n']
    if gate:
        leaf = _box("leaf", (w / 8, -d / 2 - 4, h / 4), (w / 4, 8, h / 2), "!Wood!door", (110, 70, 30))
        parts.append(f'node "door001" {{ translate {nifs.number(-w / 8)} 0 0 {leaf} }}\n')
    casters = (f'node "shadowcaster" {{ node "shadowcaster_undamaged" {{ {intact} }} '
               f'node "shadowcaster_damaged" {{ {rubble} }} }}\n')
    hooks = "".join(f'node "!hp_combatant_{i + 1:02d}" {{ translate {nifs.number((i - (hookpoints - 1) / 2) * w / max(hookpoints, 1))} 0 {nifs.number(h)} }}\n'
                    for i in range(hookpoints))
    return (f'node "{model}" {{\n node "collisionswitch" {{\n  node "structure" {{\n' + "".join(parts) +
            '  }\n }\n' + casters + hooks + '}\n')


def _slot(base, second=0):
    return [base, 0, second]


def material_row(index, name, realm_textures, overlay, grey):
    """Columns: index, name, slot 0 of each realm row, slots 1..4 of each row,
    the overlay flag and the grey level; every slot of realm r names its
    texture."""
    row = [index, name]
    for texture in realm_textures:
        row += _slot(texture)
    for texture in realm_textures:
        for _ in range(1, 5):
            row += _slot(texture)
    return row + [1 if overlay else 0, grey]


def build(desc, ctx):
    """kind = "keeps": [[piece]] (name, model, size [w, d, h], gate, hookpoints),
    [[tier]] (name, levels: the piece name for each upgrade level 0..4),
    realm_colors (three [r, g, b, a]) and door_color."""
    ctx.table(desc, (), KEYS, {"piece", "tier", "realm_colors"})
    pieces = ctx.tables(desc["piece"], ("piece",), PIECE_KEYS, {"name", "model", "size"})
    piece_index = {}
    piece_rows = []
    for i, piece in enumerate(pieces):
        where = ("piece", i)
        name = ctx.string(piece, where, "name")
        model = ctx.string(piece, where, "model")
        if not model.replace("_", "").isalnum():
            ctx.fail(where + ("model",), "a model name is letters, digits and underscores")
        size = piece["size"]
        if not isinstance(size, list) or len(size) != 3 or not all(isinstance(v, (int, float)) and v > 0 for v in size):
            ctx.fail(where + ("size",), "size is three positive numbers")
        hookpoints = ctx.integer(piece, where, "hookpoints", 0, 31, 0)
        gate = bool(piece.get("gate", False))
        nifs.write_scene_text(ctx, piece_scene(model, size, gate, hookpoints), f"marchfall/nifs/{model}.nif", where)
        piece_index[name] = i + 1
        piece_rows.append([i + 1, name, model, 0, 0 if hookpoints else 1, 0, 0, 0, 0])
    tier_rows = []
    for i, tier in enumerate(ctx.tables(desc["tier"], ("tier",), TIER_KEYS, {"name", "levels"})):
        where = ("tier", i)
        levels = tier["levels"]
        if not isinstance(levels, list) or len(levels) != LEVELS or any(level not in piece_index for level in levels):
            ctx.fail(where + ("levels",), f"levels names a piece for each of the {LEVELS} upgrade levels")
        tier_rows.append([i, ctx.string(tier, where, "name")] + [piece_index[level] - 1 for level in levels])

    colours = desc["realm_colors"]
    if not isinstance(colours, list) or len(colours) != 3:
        ctx.fail(("realm_colors",), "three colours, one per realm")
    texture_rows = []
    for realm, colour in enumerate(colours):
        ctx.write(f"marchfall/nifs/keep_stone_{REALM_LETTERS[realm]}.dds", dds(colour))
        texture_rows.append([realm + 1, f"Stone {realm + 1}", f"keep_stone_{REALM_LETTERS[realm]}", 0, 0])
    door = desc.get("door_color", [110, 70, 30, 255])
    ctx.write("marchfall/nifs/keep_door.dds", dds(door))
    texture_rows.append([4, "Door", "keep_door", 0, 0])
    for state in DAMAGE_STATES:
        ctx.write(f"marchfall/nifs/keep_crack{state}.dds", dds((40 * state, 40 * state, 40 * state, 255)))
        texture_rows.append([len(texture_rows) + 1, f"Crack {state}", f"keep_crack{state}", state, 0])
    material_rows = [material_row(1, "!Stone", [1, 2, 3], True, 40), material_row(2, "!Wood!door", [4, 4, 4], False, 20)]

    def table(rows):
        return settings.csv_text([str(len(rows)), "header"], rows).encode("latin-1")

    archives.write_archive(ctx, "marchfall/marchfall.mpk",
                           [("mf_pieces.csv", table(piece_rows)), ("mf_tiers.csv", table(tier_rows)),
                            ("mf_textures.csv", table(texture_rows)), ("mf_materials.csv", table(material_rows))])
