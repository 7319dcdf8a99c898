"""Recipes: the "recipes" kind writes data/ifd.mpk holding tdl.crf, the
crafting recipes of the three realms, from trade skills described in words.

    kind = "recipes"
    [[skill]]
    name = "Weaponcraft"
    icon = 130              # the skill's icon in the player's skill lists
    [[skill.group]]
    name = "Blades"
    [[skill.group.item]]
    name = "short sword"
    material = 8            # material word number 0-199
    icon = 120
    level = 15              # skill level the item needs
    tier = 0
    ingredients = [{ name = "metal bars", count = 3, material = 8 }]

Skills fill trade-skill entries 0-19 in order (the entry's last group word
holds the skill's icon), a skill's groups its group slots 0-199, a group's items its item slots 0-49. Every realm's section
points at the same tables. Record 0 of the item and group tables is left
empty: number 0 means none. The file (version 102, little-endian):
a 76-byte header, the text block, the text offsets, then the item records
(84 bytes), the group records (104 bytes) and the 8,160-byte trade-skill
block."""
import struct

from .archives import write_archive

KEYS = {"kind", "skill"}
SKILL_KEYS = {"name", "icon", "group"}
GROUP_KEYS = {"name", "item"}
ITEM_KEYS = {"name", "material", "icon", "level", "tier", "recipe", "ingredients"}
INGREDIENT_KEYS = {"name", "count", "material"}
VERSION = 102
SKILLS, GROUPS_PER_SKILL, ITEMS_PER_GROUP, INGREDIENTS = 20, 200, 50, 8


class Texts:
    """The text block and its offsets; text 0 is the empty text."""

    def __init__(self):
        self.block = b"\0"
        self.offsets = [0]
        self.numbers = {"": 0}

    def number(self, text):
        if text not in self.numbers:
            self.numbers[text] = len(self.offsets)
            self.offsets.append(len(self.block))
            self.block += text.encode("latin-1") + b"\0"
        return self.numbers[text]


def recipe_file(skills):
    """The bytes of tdl.crf for skills given as [(name, icon, [(name, [item])])],
    an item a dict of name, material, icon, level, tier, recipe and
    ingredients [(name, count, material)]."""
    texts = Texts()
    items, groups = [bytes(84)], [bytes(104)]
    skill_block = b""
    for skill_name, skill_icon, skill_groups in skills:
        group_numbers = []
        for group_name, group_items in skill_groups:
            item_numbers = []
            for item in group_items:
                ingredients = b"".join(struct.pack("<IHBB", texts.number(name), count, material, 0)
                                       for name, count, material in item["ingredients"])
                ingredients += bytes(8 * (INGREDIENTS - len(item["ingredients"])))
                items.append(struct.pack("<IB3xiHHHH", texts.number(item["name"]), item["material"], item["recipe"],
                                         item["icon"], item["level"], item["tier"], 0) + ingredients)
                item_numbers.append(len(items) - 1)
            item_numbers += [0] * (ITEMS_PER_GROUP - len(item_numbers))
            groups.append(struct.pack("<I50H", texts.number(group_name), *item_numbers))
            group_numbers.append(len(groups) - 1)
        group_numbers += [0] * (GROUPS_PER_SKILL + 1 - len(group_numbers)) + [skill_icon]
        skill_block += struct.pack("<I202H", texts.number(skill_name), *group_numbers)
    skill_block += bytes(408 * (SKILLS - len(skills)))
    index = b"".join(struct.pack("<I", offset) for offset in texts.offsets)
    item_offset = 76 + len(texts.block) + len(index)
    group_offset = item_offset + 84 * len(items)
    skill_offset = group_offset + 104 * len(groups)
    section = struct.pack("<5I", len(items), len(groups), item_offset, group_offset, skill_offset)
    header = struct.pack("<4I", VERSION, len(texts.block), len(texts.offsets), 0) + section * 3
    return header + texts.block + index + b"".join(items) + b"".join(groups) + skill_block


def build(desc, ctx):
    ctx.table(desc, (), KEYS, {"skill"})
    skills = []
    skill_tables = ctx.tables(desc["skill"], ("skill",), SKILL_KEYS, {"name", "group"})
    if len(skill_tables) > SKILLS:
        ctx.fail(("skill",), f"at most {SKILLS} trade skills")
    for s, skill in enumerate(skill_tables):
        where = ("skill", s)
        group_tables = ctx.tables(skill["group"], where + ("group",), GROUP_KEYS, {"name", "item"})
        if len(group_tables) > GROUPS_PER_SKILL:
            ctx.fail(where, f"at most {GROUPS_PER_SKILL} groups in a skill")
        groups = []
        for g, group in enumerate(group_tables):
            at = where + ("group", g)
            item_tables = ctx.tables(group["item"], at + ("item",), ITEM_KEYS, {"name"})
            if len(item_tables) > ITEMS_PER_GROUP:
                ctx.fail(at, f"at most {ITEMS_PER_GROUP} items in a group")
            items = []
            for i, item in enumerate(item_tables):
                it = at + ("item", i)
                ingredient_tables = ctx.tables(item.get("ingredients", []), it + ("ingredients",), INGREDIENT_KEYS,
                                               {"name", "count"})
                if len(ingredient_tables) > INGREDIENTS:
                    ctx.fail(it, f"at most {INGREDIENTS} ingredients")
                items.append({
                    "name": ctx.string(item, it, "name"),
                    "material": ctx.integer(item, it, "material", 0, 199, 0),
                    "icon": ctx.integer(item, it, "icon", 0, 65535, 0),
                    "level": ctx.integer(item, it, "level", 0, 65535, 0),
                    "tier": ctx.integer(item, it, "tier", 0, 65535, 0),
                    "recipe": ctx.integer(item, it, "recipe", 0, 2**31 - 1, 0),
                    "ingredients": [(ctx.string(x, it + ("ingredients", n), "name"),
                                     ctx.integer(x, it + ("ingredients", n), "count", 1, 65535),
                                     ctx.integer(x, it + ("ingredients", n), "material", 0, 199, 0))
                                    for n, x in enumerate(ingredient_tables)],
                })
            groups.append((ctx.string(group, at, "name"), items))
        skills.append((ctx.string(skill, where, "name"), ctx.integer(skill, where, "icon", 0, 65535, 0), groups))
    write_archive(ctx, "data/ifd.mpk", [("tdl.crf", recipe_file(skills))])
