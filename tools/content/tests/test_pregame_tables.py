"""The pre-game data's own logic: the tooltip table of "localdata.mpk" and
the picture buttons' places in their texture."""
import tempfile
import unittest

from content import pregame
from content.context import Context, DescriptionError


class TooltipTable(unittest.TestCase):
    def context(self):
        folder = tempfile.mkdtemp()
        return Context(f"{folder}/pregame.toml", "tooltips = []\n", folder, 1, None)

    def test_rows_follow_the_two_header_lines(self):
        text = pregame.tooltips_text([[100, "Health\\nAt none left you fall."], [7, "Seven"]], self.context())
        self.assertEqual(text.split("\r\n"), ["# tooltip texts", "id,unused,text",
                                             "100,,Health\\nAt none left you fall.", "7,,Seven", ""])

    def test_faulty_rows_stop_the_build(self):
        for tooltips in ([[0, "zero id"]], [[5]], [["5", "text"]], [[5, ""]], [[5, "a, b"]], [[5, "x" * 1024]],
                         ["not a row"]):
            with self.subTest(tooltips=tooltips), self.assertRaises(DescriptionError):
                pregame.tooltips_text(tooltips, self.context())


class PictureButtons(unittest.TestCase):
    def test_every_state_lies_in_the_texture_and_no_two_buttons_share_a_pixel(self):
        taken = set()
        for name, (left, top, width, height) in pregame.PICTURE_BUTTONS.items():
            pixels = {(x, y) for x in range(left, left + width)
                      for y in range(top, top + len(pregame.STATE_COLOURS) * height)}
            self.assertLessEqual(max(x for x, _ in pixels), pregame.PICTURES_SIDE - 1, name)
            self.assertLessEqual(max(y for _, y in pixels), pregame.PICTURES_SIDE - 1, name)
            self.assertFalse(pixels & taken, name)
            taken |= pixels

    def test_the_captions_cell_is_clear_and_the_pictures_are_opaque(self):
        texture = pregame.button_pictures()
        left, top, width, height = pregame.PICTURE_BUTTONS["64x16_no_bg"]
        self.assertEqual(int(texture[top:top + 5 * height, left:left + width, 3].max()), 0)
        left, top, width, height = pregame.PICTURE_BUTTONS["quit"]
        self.assertEqual(int(texture[top:top + 5 * height, left:left + width, 3].min()), 255)


if __name__ == "__main__":
    unittest.main()
