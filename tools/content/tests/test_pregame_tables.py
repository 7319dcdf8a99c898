"""The pre-game data's own logic: the tooltip table of "localdata.mpk",
the picture buttons' places in their texture and the selection screen's
buttons."""
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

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


class SelectionButtons(unittest.TestCase):
    """The buttons under the character slots: Play / Create Character, Delete
    and Customize."""

    def test_they_fit_their_texts_and_the_panel_side_by_side(self):
        from PIL import ImageFont
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
        templates = ElementTree.fromstring(pregame.controls())
        sizes = {template.findtext("Name"): int(template.findtext("Size/X"))
                 for template in templates.iter("ButtonTemplate")}
        screen = next(window for window in ElementTree.fromstring(pregame.screens()).iter("WindowTemplate")
                      if window.findtext("Name") == "character_selection")
        controls = {int(control.findtext("Controlid")): control for control in screen
                    if control.find("Controlid") is not None}
        panel = controls[2000]
        panel_left = int(panel.findtext("Position/X"))
        panel_right = panel_left + int(panel.findtext("Width"))
        spans = []
        for control_id, text in ((1090, "Create Character"), (1092, "Delete"), (1097, "Customize")):
            button = controls[control_id]
            left = int(button.findtext("Position/X"))
            width = sizes[button.findtext("Templatename")]
            with self.subTest(text=text):
                self.assertGreaterEqual(width, font.getlength(text) + 4)
                self.assertGreaterEqual(left, panel_left + 4)
                self.assertLessEqual(left + width, panel_right - 4)
            spans.append((left, left + width))
        for (_, right), (next_left, _) in zip(spans, spans[1:]):
            self.assertLess(right, next_left)


if __name__ == "__main__":
    unittest.main()
