"""Skin pictures of the code-built windows: read back from the BMP, and a
size out of range stops the build."""
import os
import struct

from content import build
from content.context import DescriptionError

from .test_build import Folder, quiet

PANEL = """\
    kind = "interface"
    template = []
    [[panel]]
    path = "data/options.bmp"
    size = [40, 30]
    color = [36, 44, 64]
"""


class Panels(Folder):
    def make(self, text):
        description = self.file("interface.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def test_the_picture_has_its_size_title_bar_and_frame(self):
        self.make(PANEL)
        with open(os.path.join(self.root, "out", "data", "options.bmp"), "rb") as image:
            data = image.read()
        offset, = struct.unpack_from("<I", data, 10)
        width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
        self.assertEqual((width, height, bits), (40, 30, 24))
        stride = (width * 3 + 3) & ~3

        def pixel(x, y):
            at = offset + (height - 1 - y) * stride + 3 * x
            blue, green, red = data[at:at + 3]
            return red, green, blue

        self.assertEqual(pixel(20, 25), (36, 44, 64))
        self.assertEqual(pixel(20, 10), (24, 29, 42), "the title bar is darker")
        self.assertEqual(pixel(0, 20), (106, 114, 134), "the frame is lighter")

    def test_button_boxes_are_drawn_and_must_lie_inside(self):
        self.make(PANEL + "    buttons = [[5, 20, 10, 6]]\n")
        with open(os.path.join(self.root, "out", "data", "options.bmp"), "rb") as image:
            data = image.read()
        offset, = struct.unpack_from("<I", data, 10)
        stride = (40 * 3 + 3) & ~3
        at = offset + (30 - 1 - 22) * stride + 3 * 8
        self.assertEqual(tuple(reversed(data[at:at + 3])), (70, 60, 45), "inside the box")
        with self.assertRaises(DescriptionError) as caught:
            self.make(PANEL + "    buttons = [[35, 20, 10, 6]]\n")
        self.assertIn("buttons", str(caught.exception))

    def test_a_size_out_of_range_stops_the_build(self):
        with self.assertRaises(DescriptionError) as caught:
            self.make(PANEL.replace("[40, 30]", "[40, 3000]"))
        self.assertIn("size", str(caught.exception))


TILE = """\
    kind = "interface"
    template = []
    [[tile]]
    path = "data/ctrlpoint_full.bmp"
    size = 20
    color = [90, 70, 45]
    mark = [60, 150, 60]
"""


class Tiles(Folder):
    def make(self, text):
        description = self.file("interface.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def test_the_tile_has_its_field_frame_and_mark(self):
        self.make(TILE)
        with open(os.path.join(self.root, "out", "data", "ctrlpoint_full.bmp"), "rb") as image:
            data = image.read()
        offset, = struct.unpack_from("<I", data, 10)
        width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
        self.assertEqual((width, height, bits), (20, 20, 24))
        stride = (width * 3 + 3) & ~3

        def pixel(x, y):
            at = offset + (height - 1 - y) * stride + 3 * x
            blue, green, red = data[at:at + 3]
            return red, green, blue

        self.assertEqual(pixel(0, 7), (150, 130, 105), "the frame is lighter")
        self.assertEqual(pixel(2, 2), (90, 70, 45))
        self.assertEqual(pixel(10, 10), (60, 150, 60), "the mark")
        self.assertEqual(pixel(14, 14), (60, 150, 60))
        self.assertEqual(pixel(15, 15), (90, 70, 45))
        self.make(TILE.replace("    mark = [60, 150, 60]\n", ""))
        with open(os.path.join(self.root, "out", "data", "ctrlpoint_full.bmp"), "rb") as image:
            data = image.read()
        self.assertEqual(pixel(10, 10), (90, 70, 45), "no mark")

    def test_a_size_out_of_range_or_a_bad_colour_stops_the_build(self):
        for bad, key in (("size = 20", "size = 200"), ("mark = [60, 150, 60]", "mark = [60, 150]")):
            with self.subTest(key):
                with self.assertRaises(DescriptionError) as caught:
                    self.make(TILE.replace(bad, key))
                self.assertIn(key.split()[0], str(caught.exception))
