"""The trees and grass kinds: model files reproducible by seed and varied by
it, the tables' rows, and descriptions the kinds refuse."""
import os
import struct
import unittest

from content import archives
from content.context import DescriptionError
from content.tests.test_build import Folder

TREES = """\
    kind = "trees"
    [[tree]]
    name = "oak.nif"
    model = "oak"
    seeds = [4, 5]
    scale = 120
    [tree.shape]
    height = 600
    leaves = 100
    [[cluster]]
    name = "grove.nif"
    tree = "OAK.NIF"
    positions = [[10, 0, 0], [0, 20, 0]]
    """


def read_entry(path, name):
    with open(path, "rb") as archive:
        return dict(archives.read_mpk(archive.read()))[name]


class TreesKind(Folder):
    def model(self, install):
        return read_entry(os.path.join(self.root, install, "zones/trees/oak.npk"), "oak.nif")

    def test_the_same_seed_writes_the_same_model_and_another_seed_another(self):
        trees = self.file("trees.toml", TREES)
        self.build("one", [trees])
        self.build("two", [trees])
        self.build("three", [trees], seed=2)
        first = self.model("one")
        self.assertEqual(len(first), 99)
        self.assertEqual(first[:6], b"NTRE\x01\x00")
        self.assertEqual(first, self.model("two"))
        self.assertNotEqual(first, self.model("three"))
        height = struct.unpack_from("<f", first, 6)[0]
        self.assertTrue(540 <= height <= 660, height)  # 600 varied by at most a tenth

    def test_the_tables_name_the_trees_and_clusters(self):
        self.build("install", [self.file("trees.toml", TREES)])
        folder = os.path.join(self.root, "install", "zones/trees")
        tree_map = read_entry(os.path.join(folder, "treemap.mpk"), "treemap.csv").decode().splitlines()
        self.assertEqual(tree_map[1], "oak.nif,oak.spt,oak_bark.tga,oak_leaf.tga,0,120,4,5,0,0,100,100,0,100,100,0,0")
        clusters = read_entry(os.path.join(folder, "tree_clusters.mpk"), "tree_clusters.csv").decode().splitlines()
        self.assertEqual(clusters[1], "grove.nif,OAK.NIF,10,0,0,0,20,0" + ",0,0,0" * 8)

    def test_faulty_descriptions_stop_the_build(self):
        faults = {
            "seeds": TREES.replace("seeds = [4, 5]", "seeds = [0]"),
            "shape": TREES.replace("leaves = 100", "twigs = 3"),
            "tree": TREES.replace('tree = "OAK.NIF"', 'tree = "elm.nif"'),
            "positions": TREES.replace("[[10, 0, 0], [0, 20, 0]]", "[[0, 0, 0]]"),
        }
        for name, text in faults.items():
            with self.subTest(name):
                with self.assertRaises(DescriptionError):
                    self.build(name, [self.file(name + ".toml", text)])
