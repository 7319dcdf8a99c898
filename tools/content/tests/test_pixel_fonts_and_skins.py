"""The code-built windows' content: the font definitions file of the numbered
pixel fonts (read back as the client's INI reader does), the skin images and
the button cells' sheet, and the faults that stop the build with their line."""
import configparser
import os
import struct

import numpy as np

from content import build
from content.context import DescriptionError

from .test_build import Folder, quiet

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

FONTS = """\
    kind = "fonts"
    [defaults]
    face = "DejaVu Sans"
    [[pixel_font]]
    file = "data/uifont.dat"
    slot = 3
    height = 16
    bold = 1
    [[pixel_font]]
    file = "data/uifont.dat"
    slot = 0
    height = 11
    colorset = 1
    face = "DejaVu Serif"
    [[pixel_font]]
    file = "data/other.dat"
    slot = 0
    height = 9
    antialias = 1
    shadow = 0
"""

SKINS = f"""\
    kind = "interface"
    [[template]]
    source = "ui.xml"
    path = "ui/uimain.xml"
    [[panel]]
    path = "data/leftbot.bmp"
    size = [128, 96]
    color = [50, 40, 30]
    [[button_cells]]
    path = "data/buttons.bmp"
    normal = [80, 70, 50]
    pressed = [50, 40, 30]
    source = "{DEJAVU}"
    labels = {{ "12" = "OK" }}
    arrows = {{ "11" = "up" }}
"""


def read_bmp(path):
    """The (height, width, 3) RGB pixels of a 24-bit bottom-up BMP."""
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 24
    stride = (width * 3 + 3) & ~3
    rows = [np.frombuffer(data, np.uint8, width * 3, offset + row * stride).reshape(width, 3)[:, ::-1]
            for row in range(height)]
    return np.array(rows[::-1])


class PixelFontsAndSkins(Folder):
    def make(self, text):
        self.file("ui.xml", "<Interface/>\n")
        description = self.file("area.toml", text)
        build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)
        return os.path.join(self.root, "out")

    def assert_faults(self, text, cases):
        """Each (old, new, reason, line): the text with old replaced by new
        stops the build with the reason at that line."""
        for old, new, reason, line in cases:
            with self.subTest(new=new):
                with self.assertRaises(DescriptionError) as caught:
                    self.make(text.replace(old, new))
                self.assertIn(reason, str(caught.exception))
                self.assertIn(f":{line}:", str(caught.exception))

    def test_each_definitions_file_holds_its_slots_in_order(self):
        out = self.make(FONTS)
        parser = configparser.ConfigParser()
        parser.read(os.path.join(out, "data", "uifont.dat"))
        self.assertEqual(parser.sections(), ["font00", "font03"])
        self.assertEqual(dict(parser["font00"]),
                         {"type": "gdi", "height": "11", "colorset": "1", "face": "DejaVu Serif"})
        self.assertEqual(dict(parser["font03"]), {"type": "gdi", "height": "16", "bold": "1"})
        parser = configparser.ConfigParser()
        parser.read(os.path.join(out, "data", "other.dat"))
        self.assertEqual(dict(parser["font00"]), {"type": "gdi", "height": "9", "antialias": "1"})

    def test_faulty_pixel_fonts_name_the_line(self):
        cases = [
            ("slot = 3", "slot = 16", "outside 0 to 15", 6),
            ("slot = 3", "slot = 0", "defined twice", 11),
            ("height = 16", "height = 2", "outside 4 to 64", 7),
            ("bold = 1", "bold = 2", "outside 0 to 1", 8),
            ("bold = 1", "italic = 1", "unknown key 'italic'", 8),
        ]
        self.assert_faults(FONTS, cases)

    def test_skin_images_and_button_cells(self):
        out = self.make(SKINS)
        skin = read_bmp(os.path.join(out, "data", "leftbot.bmp"))
        self.assertEqual(skin.shape, (96, 128, 3))
        self.assertEqual(tuple(skin[48, 64]), (50, 40, 30))
        # No pixel is the green the skin loader makes transparent.
        self.assertFalse(np.any((skin[:, :, 0] == 0) & (skin[:, :, 1] >= 231) & (skin[:, :, 2] == 0)))
        sheet = read_bmp(os.path.join(out, "data", "buttons.bmp"))
        self.assertEqual(sheet.shape, (256, 256, 3))
        # Cell 12: row 6, the even cell's normal look at x 0 and pressed at 58.
        self.assertEqual(tuple(sheet[96 + 8, 20]), (80, 70, 50))
        self.assertEqual(tuple(sheet[96 + 8, 58 + 20]), (50, 40, 30))
        for left in (0, 58):
            label = sheet[96 + 3:96 + 13, left + 20:left + 38]
            self.assertTrue(np.any(label.sum(axis=2) > 500), "the label is drawn on both looks")
        # Cell 11's up arrow: ink near the middle column at the top, a wide
        # base below.
        arrow = sheet[80:96, 116:174].sum(axis=2) > 500
        self.assertTrue(arrow[4, 29] and not arrow[4, 10])
        self.assertGreater(arrow[11].sum(), 30)
        # Cell 14 has no label: plain inside its bevel.
        self.assertTrue(np.all(sheet[112 + 2:112 + 14, 2:56] == (80, 70, 50)))

    def test_faulty_skins_name_the_line(self):
        cases = [
            ("size = [128, 96]", "size = [8, 96]", "16 to 1024 pixels", 7),
            ("color = [50, 40, 30]", "color = [50, 40]", "'color' must be an [r, g, b]", 8),
            ('labels = { "12" = "OK" }', 'labels = { "40" = "OK" }', "unknown key '40'", 14),
            ('arrows = { "11" = "up" }', 'arrows = { "11" = "left" }', "an arrow is", 15),
        ]
        self.assert_faults(SKINS, cases)
