"""The housing catalogue: the model table's texture bases name the part
textures written for that house, every scene and texture a row names exists,
and a description with a bad garden stops the build; a garden item's model
holds its "item" node with its textures, and the demo's garden item is named
alike by its objects row, its item row and its model."""
import os
import pathlib
import subprocess
import tomllib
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


GARDEN_ITEM = """
[[garden_item]]
model = "planter"
size = {size}
colors = {{ base = [110, 70, 40, 255], top = [60, 150, 50, 255] }}
"""
AREAS = pathlib.Path(__file__).resolve().parents[1] / "areas"
# Columns of objects.csv the garden reads (1-based): the item row, then
# footprint length, width and the two offsets.
ITEM_COLUMN = 3
FOOTPRINT_COLUMN = 61
# Columns of items.csv (1-based): the model's name and the housing flag.
ITEM_NAME_COLUMN = 3
HOUSING_FLAG_COLUMN = 17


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

    def test_a_garden_item_is_an_item_node_with_its_two_textures(self):
        self.file("housing.toml", HOUSING.format(garden="[3, 2]") + GARDEN_ITEM.format(size="[140, 60, 50]"))
        out = os.path.join(self.root, "install")
        build.build(out, [os.path.join(self.root, "housing.toml")], 1, TOOLS, report=quiet)
        scene = os.path.join(out, "zirodova", "nifs", "planter.nif")
        for texture in ("planter_base.dds", "planter_top.dds"):
            self.assertTrue(os.path.exists(os.path.join(out, "zirodova", "textures", texture)), texture)
        text = subprocess.run([os.path.join(TOOLS, "nif_text"), "dump", scene], check=True, capture_output=True,
                              text=True).stdout
        self.assertIn('"item"', text)
        self.assertIn("zirodova/textures/planter_top.dds", text)

    def test_a_garden_item_without_a_size_stops_the_build(self):
        self.file("housing.toml", HOUSING.format(garden="[3, 2]") + GARDEN_ITEM.format(size="[140, 0, 50]"))
        with self.assertRaises(DescriptionError) as caught:
            build.build(os.path.join(self.root, "install"), [os.path.join(self.root, "housing.toml")], 1, TOOLS,
                        report=quiet)
        self.assertIn("size", str(caught.exception))


class DemoGardenItem(unittest.TestCase):
    def test_the_objects_row_names_a_housing_item_whose_model_the_housing_makes(self):
        gamedata = tomllib.loads((AREAS / "gamedata.toml").read_text())
        housing = tomllib.loads((AREAS / "housing.toml").read_text())
        tables = {table["path"]: table["rows"] for table in gamedata["tables"] if "rows" in table}
        models = {item["model"] for item in housing["garden_item"]}
        items = {row[0]: row for row in tables["gd/items.csv"]}
        garden_rows = [row for row in tables["gd/objects.csv"] if len(row) > FOOTPRINT_COLUMN]
        self.assertTrue(garden_rows, "no objects row with a footprint")
        for row in garden_rows:
            item = items[row[ITEM_COLUMN - 1]]
            self.assertEqual(item[HOUSING_FLAG_COLUMN - 1], 1, "the model lies in the housing folder")
            self.assertIn(item[ITEM_NAME_COLUMN - 1], models)
            footprint = row[FOOTPRINT_COLUMN - 1:FOOTPRINT_COLUMN + 1]
            self.assertTrue(all(1 <= v <= 16 for v in footprint), footprint)
