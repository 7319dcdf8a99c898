"""The housing catalogue: the model table's texture bases name the part
textures written for that house, every scene and texture a row names exists,
and a description with a bad garden stops the build."""
import os
import unittest

from content import archives, build
from content.context import DescriptionError
from content.tests.test_build import NEEDS_TOOLS, TOOLS, Folder, quiet

HOUSING = """
kind = "housing"
[[house]]
name = "Cottage"
model = "cottage"
size = [400, 300, 260]
garden = {garden}
colors = {{ roof = [120, 50, 40, 255], walls = [200, 180, 140, 255], door = [100, 60, 30, 255], trim = [80, 60, 40, 255] }}
"""


def rows(text):
    lines = text.decode("latin-1").splitlines()
    return int(lines[0]), [line.split(",") for line in lines[2:]]


@NEEDS_TOOLS
class Housing(Folder):
    def test_table_rows_name_their_scenes_and_part_textures(self):
        self.file("housing.toml", HOUSING.format(garden="[3, 2]"))
        out = os.path.join(self.root, "install")
        build.build(out, [os.path.join(self.root, "housing.toml")], 1, TOOLS, report=quiet)
        with open(os.path.join(out, "zirodova", "zirodova.mpk"), "rb") as archive:
            entries = dict(archives.read_mpk(archive.read()))
        highest, models = rows(entries["ph_houses.csv"])
        self.assertEqual(highest, 1)
        number, name, exterior, interior, roof, material, door, trim, chimney = models[0][:9]
        self.assertEqual((number, name), ("1", "Cottage"))
        self.assertEqual(chimney, "2", "the chimney smoke is spell effect model 2")
        for made in ("effects/chimney_smoke.nif", "textures/window_glass.dds", "textures/window_glow.dds"):
            self.assertTrue(os.path.exists(os.path.join(out, "zirodova", *made.split("/"))), made)
        for scene in (exterior, interior):
            self.assertTrue(os.path.exists(os.path.join(out, "zirodova", "nifs", scene + ".nif")), scene)
        highest, textures = rows(entries["ph_textures.csv"])
        self.assertEqual(highest, 26, "three roof and wall, ten door and trim variants")
        by_number = {int(row[0]): row[2] for row in textures}
        for base, part, variants in ((roof, "roof", 3), (material, "walls", 3), (door, "door", 10), (trim, "trim", 10)):
            for v in range(variants):
                texture = by_number[int(base) + v]
                self.assertEqual(texture, f"cottage_{part}{v}")
                self.assertTrue(os.path.exists(os.path.join(out, "zirodova", "textures", texture + ".dds")))

    def test_a_garden_outside_16_by_16_stops_the_build(self):
        self.file("housing.toml", HOUSING.format(garden="[17, 2]"))
        with self.assertRaises(DescriptionError) as caught:
            build.build(os.path.join(self.root, "install"), [os.path.join(self.root, "housing.toml")], 1, TOOLS,
                        report=quiet)
        self.assertIn("garden", str(caught.exception))
