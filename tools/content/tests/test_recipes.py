"""tdl.crf from recipes in words: read back with struct from the archive,
and descriptions beyond the file's tables stop the build."""
import os
import struct

from content import build
from content.archives import read_mpk
from content.context import DescriptionError

from .test_build import Folder, quiet

RECIPES = """\
    kind = "recipes"
    [[skill]]
    name = "Weaponcraft"
    [[skill.group]]
    name = "sword"
    [[skill.group.item]]
    name = "short sword"
    material = 7
    icon = 120
    level = 15
    tier = 1
    recipe = 9
    ingredients = [{ name = "metal bars", count = 3, material = 7 }]
    [[skill]]
    name = "Fletching"
    icon = 160
    [[skill.group]]
    name = "arrows"
    [[skill.group.item]]
    name = "arrows"
    material = 105
"""


class Recipes(Folder):
    def make(self, text):
        description = self.file("recipes.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def crf(self):
        with open(os.path.join(self.root, "out", "data", "ifd.mpk"), "rb") as archive:
            return dict(read_mpk(archive.read()))["tdl.crf"]

    def test_records_read_back_with_struct(self):
        self.make(RECIPES)
        data = self.crf()
        version, text_size, text_count, _ = struct.unpack_from("<4I", data)
        self.assertEqual(version, 102)
        offsets = struct.unpack_from(f"<{text_count}I", data, 76 + text_size)

        def text(number):
            start = 76 + offsets[number]
            return data[start:data.index(b"\0", start)].decode("latin-1")

        sections = [struct.unpack_from("<5I", data, 16 + 20 * realm) for realm in range(3)]
        self.assertEqual(sections[0], sections[1])
        self.assertEqual(sections[0], sections[2])
        items, groups, item_offset, group_offset, skill_offset = sections[0]
        self.assertEqual((items, groups), (3, 3))
        self.assertEqual(skill_offset + 8160, len(data))
        skill_name, first_group = struct.unpack_from("<IH", data, skill_offset + 408)
        self.assertEqual(text(skill_name), "Fletching")
        # The last group word of a skill is its icon; none given is 0.
        self.assertEqual(struct.unpack_from("<H", data, skill_offset + 408 + 406)[0], 160)
        self.assertEqual(struct.unpack_from("<H", data, skill_offset + 406)[0], 0)
        group_name, first_item = struct.unpack_from("<IH", data, group_offset + 104 * 1)
        self.assertEqual(text(group_name), "sword")
        name, material, recipe, icon, level, tier = struct.unpack_from("<IB3xiHHH", data, item_offset + 84 * first_item)
        self.assertEqual((text(name), material, recipe, icon, level, tier), ("short sword", 7, 9, 120, 15, 1))
        ingredient, count, word = struct.unpack_from("<IHB", data, item_offset + 84 * first_item + 20)
        self.assertEqual((text(ingredient), count, word), ("metal bars", 3, 7))
        self.assertEqual(struct.unpack_from("<I", data, item_offset + 84 * first_item + 28)[0], 0)
        self.assertEqual(text(struct.unpack_from("<I", data, group_offset + 104 * first_group)[0]), "arrows")

    def test_out_of_range_values_stop_the_build(self):
        with self.assertRaises(DescriptionError) as caught:
            self.make(RECIPES.replace("material = 105", "material = 200"))
        self.assertIn("material", str(caught.exception))
        many = 'kind = "recipes"\n' + '[[skill]]\nname = "s"\n[[skill.group]]\nname = "g"\n' * 21
        with self.assertRaises(DescriptionError):
            self.make(many)
