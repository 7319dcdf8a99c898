"""The plain pictures of code-built windows: a BMP of the size and colour
asked for, with a border, and faulty sizes and colours stop the build with
the line of the faulty value."""
import os
import struct
import textwrap

from content import build
from content.context import DescriptionError

from .test_build import Folder, quiet

PANEL = """\
    kind = "interface"
    [[template]]
    source = "uimain.xml"
    path = "ui/uimain.xml"
    [[panel]]
    path = "data/right.bmp"
    size = [5, 4]
    color = [34, 42, 58]
"""


class InterfacePanels(Folder):
    def make(self, text):
        self.file("uimain.xml", "<Templates/>")
        description = self.file("panel.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def test_the_panel_has_its_size_colour_and_border(self):
        self.make(PANEL)
        with open(os.path.join(self.root, "out", "data", "right.bmp"), "rb") as picture:
            data = picture.read()
        width, height, bits = struct.unpack_from("<iiHH", data, 18)[0:2] + struct.unpack_from("<H", data, 28)
        self.assertEqual((width, height, bits), (5, 4, 24))
        stride = (width * 3 + 3) & ~3
        # Rows run bottom up, pixels blue, green, red.
        inner = data[54 + stride + 3:54 + stride + 6]
        corner = data[54:57]
        self.assertEqual(tuple(inner), (58, 42, 34))
        self.assertEqual(tuple(corner), (120, 140, 150))

    def test_faulty_sizes_and_colours_name_the_line(self):
        cases = [("size = [5, 4]", "size = [2, 4]", "'size'"), ("size = [5, 4]", "size = 5", "'size'"),
                 ("color = [34, 42, 58]", "color = [34, 42, 300]", "'color'")]
        for old, new, reason in cases:
            with self.subTest(new=new):
                with self.assertRaises(DescriptionError) as caught:
                    self.make(PANEL.replace(old, new))
                self.assertIn(reason, str(caught.exception))
                line = textwrap.dedent(PANEL).splitlines().index(textwrap.dedent(old).strip()) + 1
                self.assertIn(f":{line}:", str(caught.exception))
