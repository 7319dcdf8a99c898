"""The content pipeline: reproducible builds, up-to-date rebuilds, and
descriptions with faults that stop the build with file, line and reason while
leaving the installation as it was. CONTENT_TOOLS names the folder of the
built nif_text; without it the tests that write scenes are skipped."""
import filecmp
import os
import tempfile
import textwrap
import unittest

from content import archives, build, heightmaps
from content.context import DescriptionError

TOOLS = os.environ.get("CONTENT_TOOLS")
NEEDS_TOOLS = unittest.skipUnless(TOOLS and os.path.exists(os.path.join(TOOLS, "nif_text")),
                                  "CONTENT_TOOLS does not name the built nif_text")


def quiet(_):
    pass


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def file(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(text))
        return path

    def build(self, out, descriptions, seed=1):
        return build.build(os.path.join(self.root, out), descriptions, seed, TOOLS, report=quiet)


def staging_left(folder):
    return [name for name in os.listdir(folder) if name.startswith(".content-")]


def same_trees(a, b):
    compare = filecmp.dircmp(a, b)
    if compare.left_only or compare.right_only or compare.diff_files or compare.funny_files:
        return False
    mismatch = filecmp.cmpfiles(a, b, compare.common_files, shallow=False)[1]
    return not mismatch and all(same_trees(os.path.join(a, d), os.path.join(b, d)) for d in compare.common_dirs)


@NEEDS_TOOLS
class DemoInstallation(Folder):
    def test_the_same_seed_gives_the_same_bytes_and_another_seed_other_terrain(self):
        areas = build.default_descriptions()
        self.build("one", areas)
        self.build("two", areas)
        self.assertTrue(same_trees(os.path.join(self.root, "one"), os.path.join(self.root, "two")))
        # The other seed needs only the region that holds the terrain.
        region = [path for path in areas if os.path.basename(path) == "region001.toml"]
        self.build("three", region, seed=2)
        terrain = "zones/zone001/dat001.mpk"
        with open(os.path.join(self.root, "one", terrain), "rb") as one, \
                open(os.path.join(self.root, "three", terrain), "rb") as three:
            self.assertNotEqual(one.read(), three.read())

    def test_a_rebuild_skips_what_is_up_to_date_and_rebuilds_what_changed(self):
        areas = build.default_descriptions()
        self.assertEqual(len(self.build("install", areas)), len(areas))
        nif = os.path.join(self.root, "install", "models", "textured_crate.nif")
        before = os.stat(nif).st_ino
        self.assertEqual(self.build("install", areas), [])
        # One more description: only it is built, the others' files are kept.
        extra = self.file("extra.toml", """\
            kind = "settings"
            [files]
            "extra.dat" = "[x]\\n"
            """)
        self.assertEqual(self.build("install", areas + [extra]), ["extra.toml"])
        self.assertEqual(os.stat(nif).st_ino, before)
        # A lost file rebuilds its area.
        os.remove(os.path.join(self.root, "install", "extra.dat"))
        self.assertEqual(self.build("install", areas + [extra]), ["extra.toml"])
        # A dropped description takes its files away.
        self.assertEqual(self.build("install", areas), [])
        self.assertFalse(os.path.exists(os.path.join(self.root, "install", "extra.dat")))


class BadDescriptions(Folder):
    """Each fault stops the build with its file, line and reason; the
    installation built before stays as it was and no staging folder is
    left."""

    CASES = [
        ("unknown key", """\
            kind = "images"
            [[image]]
            path = "a.tga"
            pattern = "solid"
            colour = [[1, 2, 3, 4]]
            """, 5, "unknown key 'colour'"),
        ("out of range", """\
            kind = "images"

            [[image]]
            path = "a.tga"
            pattern = "noise"
            size = 4096
            """, 6, "'size' = 4096 lies outside 1 to 1024"),
        ("second table", """\
            kind = "images"
            [[image]]
            path = "a.tga"
            pattern = "solid"
            [[image]]
            path = "b.tga"
            pattern = "stripes"
            """, 7, "unknown pattern 'stripes'"),
        ("missing source", """\
            kind = "nifs"
            [[scene]]
            path = "models/a.nif"
            source = "no_such.scene"
            """, 4, "source file 'no_such.scene' not found"),
        ("path outside", """\
            kind = "settings"
            [files]
            "../main.dat" = "x"
            """, 3, "'../main.dat' is not a relative path inside the installation"),
        ("unknown kind", 'kind = "music"\n', 1, "unknown kind 'music'"),
        ("table copy", """\
            kind = "settings"
            [[tables]]
            path = "t.csv"
            rows = [[1, "a"]]
            copies = [[2, 5, 6]]
            """, 5, "each copy must be [source row id, first id, last id]"),
        ("not toml", 'kind = "settings"\n[files\n', 2, "not TOML"),
        ("zone origin", """\
            kind = "zones"
            [[region]]
            id = 1
            [[zone]]
            id = 1
            name = "Edge"
            region = 1
            origin = [125, 0]
            size = 8
            """, 8, "'origin' must be two cell numbers 0 to 120"),
        ("fixture key", """\
            kind = "zones"
            [[region]]
            id = 1
            [[zone]]
            id = 1
            name = "Vale"
            region = 1
            origin = [0, 0]
            size = 1
            [zone.terrain]
            low = 0
            high = 10
            [[zone.fixture]]
            name = "a.nif"
            count = 1
            [[zone.fixture]]
            name = "b.nif"
            count = 1
            colour = 2
            """, 19, "unknown key 'colour'"),
    ]

    def test_faults_name_file_line_and_reason_and_leave_the_installation_alone(self):
        good = self.file("good.toml", 'kind = "settings"\n[files]\n"main.dat" = "[files]\\n"\n')
        self.build("install", [good])
        for name, text, line, reason in self.CASES:
            with self.subTest(name):
                bad = self.file(f"{name}.toml", text)
                with self.assertRaises(DescriptionError) as caught:
                    self.build("install", [good, bad])
                self.assertEqual((caught.exception.path, caught.exception.line), (bad, line), caught.exception)
                self.assertIn(reason, caught.exception.reason)
                self.assertEqual(staging_left(self.root), [])
                self.assertEqual(sorted(os.listdir(os.path.join(self.root, "install"))), [".content.json", "main.dat"])

    @NEEDS_TOOLS
    def test_a_fault_in_a_scene_names_the_scene_file_and_its_line(self):
        scene = self.file("scenes/broken.scene", 'node "a" {\n  translate 1 2\n}\n')
        area = self.file("area.toml", 'kind = "nifs"\n[[scene]]\nsource = "scenes/broken.scene"\npath = "m/a.nif"\n')
        with self.assertRaises(DescriptionError) as caught:
            self.build("install", [area])
        self.assertEqual((caught.exception.path, caught.exception.line), (scene, 3))
        self.assertIn("expected a number, found '}'", caught.exception.reason)
        self.assertEqual(sorted(os.listdir(self.root)), ["area.toml", "scenes"])

    def test_table_copies_add_the_source_row_under_each_id(self):
        table = self.file("table.toml", """\
            kind = "settings"
            [[tables]]
            path = "t.csv"
            header = ["id,name,value"]
            rows = [[1, "a", 7], [10, "hero", 100]]
            copies = [[10, 14, 14], [10, 32, 34]]
            """)
        self.build("install", [table])
        with open(os.path.join(self.root, "install", "t.csv"), encoding="latin-1") as made:
            self.assertEqual(made.read().splitlines(), ["id,name,value", "1,a,7", "10,hero,100", "14,hero,100",
                                                        "32,hero,100", "33,hero,100", "34,hero,100"])

    def test_two_descriptions_may_not_make_the_same_file(self):
        one = self.file("one.toml", 'kind = "settings"\n[files]\n"main.dat" = "a"\n')
        two = self.file("two.toml", 'kind = "settings"\n[files]\n"main.dat" = "b"\n')
        with self.assertRaises(DescriptionError) as caught:
            self.build("install", [one, two])
        self.assertIn("'main.dat' is also made by one.toml", caught.exception.reason)
        self.assertFalse(os.path.exists(os.path.join(self.root, "install")))


class Pieces(unittest.TestCase):
    def test_archives_keep_every_entry_and_refuse_names_that_clash(self):
        entries = [("b.dat", b"second"), ("A.csv", b""), ("c.pcx", bytes(range(256)) * 40)]
        self.assertEqual(sorted(archives.read_mpk(archives.mpk("x.mpk", entries))),
                         sorted(entries, key=lambda e: e[0]))
        with self.assertRaises(ValueError):
            archives.mpk("x.mpk", [("a.dat", b""), ("A.DAT", b"")])

    def test_the_split_height_maps_give_the_heights_back(self):
        import numpy as np
        ground = np.array([[0, 7, 8, 2000], [34680, 12345, 128, 135]], dtype=float)
        terrain, offset = heightmaps.split_heights(ground, 8, 128)
        joined = heightmaps.joined_heights(terrain, offset, 8, 128)
        self.assertTrue(np.all(ground - joined >= 0) and np.all(ground - joined < 8), joined)


if __name__ == "__main__":
    unittest.main()
