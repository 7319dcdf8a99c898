"""The demo figure set: a skeleton with the bone names the figures animate,
a whole-model figure and a fig3 figure with skinned parts (heads and hair
variants among them), two items with their attachment nodes, an effect, the
animations idle, walk, run, attack and cast in the compact form the client
loads, the bone list "Figures/animnode.dat" and the figure tables of
"gamedata.mpk"."""
import math

from . import nifs, settings

KEYS = {"kind", "name", "height", "animation", "fig3map", "figures"}
# Actions of the demo figures: 0 walk, 1 walk backwards, 2 run, 8 stand;
# in combat 4 the stance (idle), 5 and 6 the attack; 9 dying (the cast).
ACTIONS = {0: 2, 1: 2, 2: 3, 8: 1, 9: 5, 13: 1}
COMBAT_ACTIONS = {0: 1, 4: 1, 5: 4, 6: 4}
ANIMATION_KEYS = {"id", "name", "frames", "swing", "clamp", "blend_ms"}
SWINGS = ("idle", "walk", "run", "attack", "cast")

# name, parent, translation from the parent: a creature of about 60 units.
BONES = [
    ("Bip01", None, (0, 0, 0)),
    ("Bip01 Pelvis", "Bip01", (0, 0, 34)),
    ("Bip01 Spine", "Bip01 Pelvis", (0, 0, 6)),
    ("Bip01 Spine1", "Bip01 Spine", (0, 0, 8)),
    ("Bip01 Neck", "Bip01 Spine1", (0, 0, 8)),
    ("Bip01 Head", "Bip01 Neck", (0, 0, 4)),
    ("Bip01 L Thigh", "Bip01 Pelvis", (6, 0, 0)),
    ("Bip01 L Calf", "Bip01 L Thigh", (0, 0, -17)),
    ("Bip01 L Foot", "Bip01 L Calf", (0, 0, -15)),
    ("Bip01 R Thigh", "Bip01 Pelvis", (-6, 0, 0)),
    ("Bip01 R Calf", "Bip01 R Thigh", (0, 0, -17)),
    ("Bip01 R Foot", "Bip01 R Calf", (0, 0, -15)),
    ("Bip01 L UpperArm", "Bip01 Spine1", (10, 0, 6)),
    ("Bip01 L Forearm", "Bip01 L UpperArm", (0, 0, -12)),
    ("Bip01 L Hand", "Bip01 L Forearm", (0, 0, -11)),
    ("Bip01 L Finger0", "Bip01 L Hand", (0, 0, -3)),
    ("Bip01 R UpperArm", "Bip01 Spine1", (-10, 0, 6)),
    ("Bip01 R Forearm", "Bip01 R UpperArm", (0, 0, -12)),
    ("Bip01 R Hand", "Bip01 R Forearm", (0, 0, -11)),
    ("Bip01 R Finger0", "Bip01 R Hand", (0, 0, -3)),
]
# Attachment points: held items, shields, sheaths, the helmet and the cloak.
HOOKS = [
    ("Bip01 R Held", "Bip01 R Hand", (0, 0, -3)),
    ("Bip01 L Held", "Bip01 L Hand", (0, 0, -3)),
    ("Bip01 R Shield", "Bip01 R Forearm", (-2, 0, -6)),
    ("Bip01 L Shield", "Bip01 L Forearm", (2, 0, -6)),
    ("Bip01 L Belt", "Bip01 Pelvis", (5, 4, 0)),
    ("Bip01 R Belt", "Bip01 Pelvis", (-5, 4, 0)),
    ("Bip01 L Back", "Bip01 Spine1", (4, 5, 0)),
    ("Bip01 R Back", "Bip01 Spine1", (-4, 5, 0)),
    ("Bip01 Helmet", "Bip01 Head", (0, 0, 2)),
    ("Cloak01", "Bip01 Spine1", (0, 5, 4)),
]
# Part meshes: (mesh name, bone, half sizes, centre offset from the bone).
WHOLE_PARTS = [
    ("Head1", "Bip01 Head", (3, 3, 4), (0, 0, 4)),
    ("Head2", "Bip01 Head", (3.5, 3.5, 4.5), (0, 0, 4)),
    ("Body1", "Bip01 Spine1", (7, 4, 10), (0, 0, -2)),
    ("Legs1", "Bip01 L Thigh", (2.5, 2.5, 16), (0, 0, -16)),
    ("Boots1", "Bip01 L Foot", (2.5, 4, 1.5), (0, 1.5, 0)),
    ("Arms1", "Bip01 L UpperArm", (2, 2, 12), (0, 0, -12)),
]
# Fig3 partial models: (partial index, node name, slot group, entry, bone, half sizes, offset).
FIG3_PARTS = [
    (1, "demo_head1", 0, 0, "Bip01 Head", (3, 3, 4), (0, 0, 4)),
    (2, "demo_head2", 0, 1, "Bip01 Head", (3.5, 3.2, 4.2), (0, 0, 4)),
    (3, "demo_body1", 1, 0, "Bip01 Spine1", (7, 4, 10), (0, 0, -2)),
    (4, "demo_legs1", 3, 0, "Bip01 R Thigh", (2.5, 2.5, 16), (0, 0, -16)),
    (5, "demo_hair1", 8, 0, "Bip01 Head", (3.2, 3.2, 1), (0, 0, 8.5)),
    (6, "demo_hair2", 8, 1, "Bip01 Head", (3.4, 4.5, 2), (0, -1, 8)),
    (7, "demo_boots1", 4, 0, "Bip01 R Foot", (2.5, 4, 1.5), (0, 1.5, 0)),
    (8, "demo_arms1", 5, 0, "Bip01 R UpperArm", (2, 2, 12), (0, 0, -12)),
    (9, "demo_gloves1", 6, 0, "Bip01 R Hand", (1.5, 1.5, 2), (0, 0, -2)),
]
# Per-animation swing of bones: (bone, axis, degrees, phase in turns).
SWING_BONES = {
    "idle": [("Bip01 Spine", (1, 0, 0), 3, 0), ("Bip01 Head", (0, 0, 1), 6, 0.25)],
    "walk": [("Bip01 L Thigh", (1, 0, 0), 25, 0), ("Bip01 R Thigh", (1, 0, 0), 25, 0.5),
             ("Bip01 L UpperArm", (1, 0, 0), 20, 0.5), ("Bip01 R UpperArm", (1, 0, 0), 20, 0)],
    "run": [("Bip01 L Thigh", (1, 0, 0), 45, 0), ("Bip01 R Thigh", (1, 0, 0), 45, 0.5),
            ("Bip01 L Calf", (1, 0, 0), 30, 0.25), ("Bip01 R Calf", (1, 0, 0), 30, 0.75),
            ("Bip01 L UpperArm", (1, 0, 0), 35, 0.5), ("Bip01 R UpperArm", (1, 0, 0), 35, 0)],
    "attack": [("Bip01 R UpperArm", (1, 0, 0), 80, 0.25), ("Bip01 Spine1", (0, 0, 1), 20, 0.25)],
    "cast": [("Bip01 L UpperArm", (0, 1, 0), 60, 0.25), ("Bip01 R UpperArm", (0, 1, 0), 60, 0.75)],
}
KEYS_PER_CYCLE = 8


def bone_positions():
    """Model-space position of every bone and hook."""
    where = {}
    for name, parent, offset in BONES + HOOKS:
        base = where[parent] if parent else (0, 0, 0)
        where[name] = tuple(b + o for b, o in zip(base, offset))
    return where


def anim_node_lines():
    return [name for name, _, _ in BONES]


def _n(value):
    return nifs.number(value)


def skeleton_text(indent="  ", root="Bip01"):
    """The bones and hooks below root as nested scene nodes."""
    children = {}
    for name, parent, offset in BONES + HOOKS:
        children.setdefault(parent, []).append((name, offset))

    def node(name, offset, depth):
        pad = indent * depth
        lines = [f'{pad}node "{name}" {{', f"{pad}  translate {' '.join(_n(v) for v in offset)}"]
        for child, child_offset in children.get(name, []):
            lines += node(child, child_offset, depth + 1)
        return lines + [f"{pad}}}"]

    return "\n".join(node(root, (0, 0, 0), 1))


def morph_stretches(count):
    """Morph targets 1..count of a head or hair box: each widens or narrows
    one axis in turn, so that every face slider visibly shapes the box."""
    stretches = []
    for k in range(count):
        factor = 0.25 if k % 2 == 0 else -0.2
        axis = [0.0, 0.0, 0.0]
        axis[(k // 2) % 3] = factor
        stretches.append(" ".join(_n(v) for v in axis))
    return "    morph { " + " ".join(f"stretch {s}" for s in stretches) + " }\n"


# Meshes with morph targets: heads drive twelve, hair follows with six.
MORPH_TARGETS = {"Head1": 12, "Head2": 12, "demo_head1": 12, "demo_head2": 12, "demo_hair1": 6, "demo_hair2": 6}


def box_mesh(name, bone, half, offset, where, root):
    """A box skinned wholly to one bone, in model space."""
    centre = [where[bone][i] + offset[i] for i in range(3)]
    corners = [(sx, sy, sz) for sz in (-1, 1) for sy in (-1, 1) for sx in (-1, 1)]
    vertices = " ".join(_n(centre[i] + half[i] * c[i]) for c in corners for i in range(3))
    faces = [(0, 2, 1), (1, 2, 3), (4, 5, 6), (5, 7, 6), (0, 1, 4), (1, 5, 4),
             (2, 6, 3), (3, 6, 7), (0, 4, 2), (2, 4, 6), (1, 3, 5), (3, 7, 5)]
    triangles = " ".join(str(i) for face in faces for i in face)
    weights = " ".join(f"{i} 1" for i in range(8))
    back = " ".join(_n(-v) for v in where[bone])
    morph = morph_stretches(MORPH_TARGETS[name.split(":")[0]]) if name.split(":")[0] in MORPH_TARGETS else ""
    return (f'  mesh "{name}" {{\n    vertices {{ {vertices} }}\n    triangles {{ {triangles} }}\n{morph}'
            f'    material {{ diffuse 0.8 0.7 0.6 ambient 0.8 0.7 0.6 }}\n'
            f'    skin "{root}" {{ bone "{bone}" {{ translate {back} weights {{ {weights} }} }} partition 4 1 }}\n'
            f"  }}")


def whole_figure_text(name, where):
    meshes = "\n".join(box_mesh(*part, where, name) for part in WHOLE_PARTS)
    return f'node "{name}" {{\n{skeleton_text()}\n{meshes}\n}}\n'


def fig3_skeleton_text(name):
    return f'node "{name}_skeleton" {{\n{skeleton_text()}\n}}\n'


# Parts made of two materials, for the barding filters.
MATERIAL_PARTS = {"demo_body1"}
# Hair morph targets driven by head morph weights, on the hair partials.
HAIR_MORPHS = {"demo_hair1": ["HM3=12"], "demo_hair2": ["hm1=2", "hm5=-1"]}


def partial_text(node_name, bone, half, offset, where):
    """A partial model: the part's node (with its hair morph lines) holding
    its meshes "<node>:<material>" and the bones they were skinned against.
    Body parts have two materials, a tunic (1) and its trim (2)."""
    morphs = "".join(f'  string_extra "morph{i}" "{line}"\n' for i, line in enumerate(HAIR_MORPHS.get(node_name, [])))
    meshes = [box_mesh(f"{node_name}:1", bone, half, offset, where, node_name)]
    if node_name in MATERIAL_PARTS:
        trim = (half[0] * 1.05, half[1] * 1.05, half[2] * 0.2)
        meshes.append(box_mesh(f"{node_name}:2", bone, trim, (offset[0], offset[1], offset[2] - half[2]), where,
                               node_name))
    return f'node "{node_name}" {{\n{morphs}' + "\n".join(meshes) + f"\n{skeleton_text()}\n}}\n"


def item_text(name, shield):
    held2 = '  node "HELD2" { translate 0 0 0 axis_angle 180 0 0 1 }\n' if shield else ""
    shape = "box 1 8 12" if shield else "box 0.6 0.4 16"
    return (f'node "{name}" {{\n  node "HELD" {{ translate 0 0 0 }}\n{held2}'
            f'  node "GROUND" {{ translate 0 0 1 axis_angle 90 1 0 0 }}\n'
            f'  node "item" {{\n    mesh "{name} mesh" {{ {shape} translate 0 0 -8 '
            f"material {{ diffuse 0.7 0.7 0.75 ambient 0.7 0.7 0.75 }} }}\n  }}\n}}\n")


def helm_text(name):
    """A helmet: its "HELD" hook meets the figure's "Bip01 Helmet" node, the
    shell sits over the demo figure's head."""
    return (f'node "{name}" {{\n  node "HELD" {{ translate 0 0 0 }}\n'
            f'  node "item" {{\n    mesh "{name} mesh" {{ box 4.4 4.4 3 translate 0 0 5 '
            f"material {{ diffuse 0.75 0.7 0.35 ambient 0.75 0.7 0.35 }} }}\n  }}\n}}\n")


def effect_text():
    """A glow that hangs on a figure ("Spell") with a ring on the ground
    below it ("GSpell"), as effect templates are made."""
    glow = ('mesh "glow" { plane 6 6 1 1 axis_angle -90 1 0 0 '
            'material { emissive 1 0.8 0.3 diffuse 1 0.8 0.3 alpha 0.6 } '
            'alpha { blend 1 source 6 destination 0 } }')
    ring = ('mesh "ring" { plane 12 12 1 1 '
            'material { emissive 0.3 0.6 1 diffuse 0.3 0.6 1 alpha 0.5 } '
            'alpha { blend 1 source 6 destination 0 } }')
    return (f'node "demo_glow" {{\n  node "Spell" {{\n    {glow}\n    '
            f'node "GSpell" {{\n      {ring}\n    }}\n  }}\n}}\n')


def quaternion(axis, degrees):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (math.cos(half), axis[0] * s, axis[1] * s, axis[2] * s)


def animation_text(name, swing, seconds, where):
    """The compact animation form: a root whose slot-number texts pair with
    its keyframe controllers, then one rest-pose node per pair."""
    slots = {bone: i for i, bone in enumerate(anim_node_lines())}
    used = sorted((slots[bone], bone, axis, degrees, phase) for bone, axis, degrees, phase in SWING_BONES[swing])
    parents = {name: parent for name, parent, _ in BONES}
    lines = [f'node "{name}" {{']
    for slot, *_ in used:
        lines.append(f'  string_extra "s{slot:03d}" "{slot}"')
    for _, _, axis, degrees, phase in used:
        keys = []
        for k in range(KEYS_PER_CYCLE + 1):
            t = seconds * k / KEYS_PER_CYCLE
            angle = degrees * math.sin(2 * math.pi * (k / KEYS_PER_CYCLE + phase))
            keys.append(f"{_n(t)} " + " ".join(_n(v) for v in quaternion(axis, angle)))
        lines.append(f"  keyframe {{ cycle loop active 0 range 0 {_n(seconds)} rotation {{ {' '.join(keys)} }} }}")
    lines.append("}")
    for slot, bone, *_ in used:
        parent = parents[bone]
        local = [where[bone][i] - (where[parent][i] if parent else 0) for i in range(3)]
        lines.append(f'node "{bone} pose" {{ translate {" ".join(_n(v) for v in local)} }}')
    return "\n".join(lines) + "\n"


def catalogue_tables(fig3map_row):
    """The eleven fig3 catalogue tables and the partial model list, each
    with its two header lines."""
    head = ["# demo figure tables", "key,name,values"]
    groups = {}
    for index, _, group, entry, *_ in FIG3_PARTS:
        groups.setdefault(group, [0] * 25)[entry] = index
    fig3map = [[fig3map_row, group, f"group{group}"] + values for group, values in sorted(groups.items())]
    hair_row = [fig3map_row, 1, "hair"] + [v for entry in range(16) for v in (entry + 1, 4 + entry, 0)]
    return {
        "fig3map.csv": settings.csv_text(head, fig3map),
        "fig3facemap.csv": settings.csv_text(head, [[fig3map_row, "faces", 1, 2, 3, 4, 5, 6, 7, 8]]),
        "fig3skincolormap.csv": settings.csv_text(head, [[fig3map_row, "skins", 5, 6, 7, 8, 9, 10, 11, 12]]),
        "fig3eyecolormap.csv": settings.csv_text(head, [[fig3map_row, "eyes", 20, 21, 22, 23, 24, 25, 26, 27]]),
        "fig3haircolormap.csv": settings.csv_text(head, [hair_row]),
        "fig3tints.csv": settings.csv_text(head, [[4, "brown", 120, 80, 40], [5, "pale", 230, 200, 180],
                                                  [6, "dark", 90, 60, 40], [7, "orange", 255, 128, 0]]),
        "fig3decalmap.csv": settings.csv_text(head, [[fig3map_row, "decals"] + list(range(30, 46))]),
        "meshmateriallist.csv": settings.csv_text(head, [[1, "plain", 1, 2], [2, "barded", 3, -1]]),
        "horsematerialmap.csv": settings.csv_text(head, [[fig3map_row, "horse", 0, 0, 1], [fig3map_row, "horse", 1, 1, 2]]),
        "horsemap.csv": settings.csv_text(head, [[1, "horse", 1, 1]]),
        "horsearmorthememap.csv": settings.csv_text(head, [[0, "plain", 0, 0, 0], [1, "leather", 900, 4, 0]]),
        "fig3parts.csv": settings.csv_text(["# demo partial models", "index,unused,name,level,unused,archive,value"],
                                           fig3parts_rows()),
    }


def fig3parts_rows():
    """The partial models of the fig3 figure, each a loose file
    "Figures/fig3/<name>.nif" (archive 0)."""
    return [[index, 0, node_name, 0, 0, 0, 0] for index, node_name, *_ in FIG3_PARTS]


def action_rows(figures, actions):
    """One row of 200 action animations per figure number."""
    row = [0] * 200
    for action, animation in actions.items():
        row[action] = animation
    return [[figure, f"figure{figure}"] + row for figure in figures]


def animnifs_rows(animations):
    rows = []
    for anim in animations:
        rows.append([anim["id"], anim["name"], f"demo_{anim['name']}.nif", anim["frames"], 30, 30,
                     "clamp" if anim["clamp"] else "loop", int(anim["frames"] * 1000 / 30), 0, anim["blend_ms"],
                     0, 1, 1, 0, 0, 0, 0])
    return rows


def described_animations(desc, ctx):
    """The [[animation]] tables of a figures description, checked."""
    animations = []
    for index, anim in enumerate(ctx.tables(desc["animation"], ("animation",), ANIMATION_KEYS,
                                            {"id", "name", "frames", "swing"})):
        where = ("animation", index)
        swing = ctx.string(anim, where, "swing")
        if swing not in SWINGS:
            ctx.fail(where + ("swing",), f"unknown swing {swing!r} (known: {', '.join(SWINGS)})")
        animations.append({"id": ctx.integer(anim, where, "id", 1, 3999), "name": ctx.string(anim, where, "name"),
                           "frames": ctx.integer(anim, where, "frames", 1, 3000), "swing": swing,
                           "clamp": bool(anim.get("clamp", False)),
                           "blend_ms": ctx.integer(anim, where, "blend_ms", 0, 5000, 250)})
    return animations


def table_entries(desc, ctx):
    """The figure tables of a figures description, as (entry name, bytes) for
    "gamedata.mpk": the catalogue tables, the animation templates, the action
    tables, the animation sounds and the emotes. The area that packs the
    game-data archive takes them from the figures description."""
    ctx.table(desc, (), KEYS, {"name", "animation", "fig3map"})
    row = ctx.integer(desc, (), "fig3map", 1, 249)
    animations = described_animations(desc, ctx)
    tables = catalogue_tables(row)
    tables["animnifs.csv"] = settings.csv_text(["# demo animations", "id,name,file,..."], animnifs_rows(animations))
    figures = desc.get("figures", [])
    if not isinstance(figures, list) or not all(isinstance(f, int) and 1 <= f <= 499 for f in figures):
        ctx.fail(("figures",), "'figures' must be a list of figure numbers 1..499")
    tables["anims.csv"] = settings.csv_text(["# demo actions", "figure,name,actions"], action_rows(figures, ACTIONS))
    tables["canims.csv"] = settings.csv_text(["# demo combat actions", "figure,name,actions"],
                                             action_rows(figures, COMBAT_ACTIONS))
    tables["animsound.csv"] = settings.csv_text(["# demo animation sounds", "figure,animation,name,sound"],
                                                [[figure, 4, "swing", 1] for figure in figures])
    tables["emotes.csv"] = settings.csv_text(["# demo emotes", "emote,name,a,b"], [[1, "wave", 5, 1]])
    return [(entry, text.encode("latin-1")) for entry, text in tables.items()]


def build(desc, ctx):
    """kind = "figures": name (the figure file names), height (unused
    beyond the check), fig3map (the catalogue row of the fig3 figure),
    figures (the figure numbers of the action tables) and [[animation]] of
    id, name, frames (at 30 a second), swing (one of idle, walk, run,
    attack, cast), clamp and blend_ms. Its tables go into "gamedata.mpk"
    through the game-data area (see table_entries)."""
    ctx.table(desc, (), KEYS, {"name", "animation", "fig3map"})
    name = ctx.string(desc, (), "name")
    animations = described_animations(desc, ctx)
    where = bone_positions()
    ctx.write("Figures/animnode.dat", "# bone list of the demo figures\n" + "".join(
        line + "\n" for line in anim_node_lines()))
    nifs.write_scene_text(ctx, whole_figure_text(name, where), f"Figures/{name}.nif", ("name",))
    nifs.write_scene_text(ctx, fig3_skeleton_text(name), f"Figures/fig3/{name}_skeleton.nif", ("name",))
    for _, node_name, _, _, bone, half, offset in FIG3_PARTS:
        nifs.write_scene_text(ctx, partial_text(node_name, bone, half, offset, where),
                              f"Figures/fig3/{node_name}.nif", ("name",))
    nifs.write_scene_text(ctx, item_text("demo_sword", False), "Items/demo_sword.nif", ("name",))
    nifs.write_scene_text(ctx, item_text("demo_shield", True), "Items/demo_shield.nif", ("name",))
    nifs.write_scene_text(ctx, helm_text("demo_helm"), "Items/demo_helm.nif", ("name",))
    nifs.write_scene_text(ctx, effect_text(), "Effects/demo_glow.nif", ("name",))
    for index, anim in enumerate(animations):
        text = animation_text(f"demo_{anim['name']}", anim["swing"], anim["frames"] / 30, where)
        nifs.write_scene_text(ctx, text, f"anims/demo_{anim['name']}.kfa", ("animation", index))
