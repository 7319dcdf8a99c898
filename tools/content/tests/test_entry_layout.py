"""The demo's default layout at 1024 by 768 ("default1024.ini"): the windows
open at world entry lie on the screen and cover none of each other, none of
them covers the quest offer's Accept and Decline buttons, and neither the
character panel, opened under its index window, nor the quick bar's rows
cover any of them."""
import glob
import os
import tomllib
import unittest
import xml.etree.ElementTree as ElementTree

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (1024, 768)
CHAT_UNIT = 32
# The windows open at world entry, by their layout key and template (the
# demo's service offers a quest at once); the chat window's size comes from
# its layout line.
ENTRY_WINDOWS = {"CharInfo": "summary", "Compass": "compass", "TimeDisplay": "clock", "CommandWindow": "command",
                 "ChatWindow": None, "Stats": "stats_index", "MiniPet": "mini_pet", "Title": "title",
                 "Mount": "mount", "NewQuest": "new_quest"}
QUEST_BUTTONS = ("NewQuestAccept", "NewQuestDecline")
# The character panel hangs from its index window ("Stats"), its frame a few
# pixels left of the index; its picture gives its size.
PANEL_PICTURE = "data/right.bmp"
PANEL_LEFT_OF_INDEX = 4
# The quick bar's rows, each its handle, its end buttons and ten slots wide.
QUICKBAR_ROWS = ("Quickbar", "Quickbar2", "Quickbar3")
QUICKBAR_SIZE = (8 + 32 + 10 * 34, 40)


def template_windows():
    """Every window template of the demo's interface by name: its size and
    the place and template of its buttons by click event."""
    windows = {}
    for path in glob.glob(os.path.join(CONTENT, "interface", "sundrift", "*.xml")):
        for template in ElementTree.parse(path).getroot().iter("WindowTemplate"):
            buttons = {button.findtext("Onclickevent"): (int(button.findtext("Position/X")),
                                                         int(button.findtext("Position/Y")),
                                                         button.findtext("Templatename"))
                       for button in template.iter("ButtonDef") if button.find("Onclickevent") is not None}
            windows[template.findtext("Name")] = (int(template.findtext("Width")), int(template.findtext("Height")),
                                                  buttons)
    return windows


def button_sizes():
    sizes = {}
    for path in glob.glob(os.path.join(CONTENT, "interface", "sundrift", "*.xml")):
        for template in ElementTree.parse(path).getroot().iter("ButtonTemplate"):
            sizes[template.findtext("Name")] = (int(template.findtext("Size/X")), int(template.findtext("Size/Y")))
    return sizes


def default_panels():
    with open(os.path.join(CONTENT, "areas", "interface_data.toml"), "rb") as description:
        text = tomllib.load(description)["files"]["default1024.ini"]
    section, panels = None, {}
    for line in text.splitlines():
        if line.startswith("["):
            section = line.strip("[]")
        elif "=" in line and section == "Panels":
            key, value = line.split("=", 1)
            panels[key] = [int(field) for field in value.split(",")]
    return panels


def panel_size():
    with open(os.path.join(CONTENT, "areas", "interface.toml"), "rb") as description:
        panels = tomllib.load(description)["panel"]
    return next(panel["size"] for panel in panels if panel["path"] == PANEL_PICTURE)


def overlap(first, second):
    return first[0] < second[2] and second[0] < first[2] and first[1] < second[3] and second[1] < first[3]


class EntryLayout(unittest.TestCase):
    def setUp(self):
        self.windows = template_windows()
        self.panels = default_panels()

    def rectangle(self, key):
        self.assertIn(key, self.panels, "the demo's layout places every window open at entry")
        fields = self.panels[key]
        x, y = fields[0], fields[1]
        if key == "ChatWindow":
            width, height = fields[2] * CHAT_UNIT, fields[3] * CHAT_UNIT
        else:
            width, height, _ = self.windows[ENTRY_WINDOWS[key]]
        return x, y, x + width, y + height

    def test_the_entry_windows_lie_on_the_screen_apart(self):
        rectangles = {key: self.rectangle(key) for key in ENTRY_WINDOWS}
        for key, (left, top, right, bottom) in rectangles.items():
            with self.subTest(window=key):
                self.assertGreaterEqual(min(left, top), 0)
                self.assertLessEqual(right, SCREEN[0])
                self.assertLessEqual(bottom, SCREEN[1])
        keys = sorted(rectangles)
        for index, first in enumerate(keys):
            for second in keys[index + 1:]:
                with self.subTest(windows=(first, second)):
                    self.assertFalse(overlap(rectangles[first], rectangles[second]))

    def test_no_entry_window_covers_the_quest_offers_buttons(self):
        sizes = button_sizes()
        x, y = self.panels["NewQuest"][:2]
        _, _, buttons = self.windows["new_quest"]
        for event in QUEST_BUTTONS:
            left, top, template = buttons[event]
            left, top = x + left, y + top
            width, height = sizes[template]
            for key in ENTRY_WINDOWS.keys() - {"NewQuest"}:
                with self.subTest(button=event, window=key):
                    self.assertFalse(overlap((left, top, left + width, top + height), self.rectangle(key)))

    def test_neither_the_character_panel_nor_the_quick_bar_covers_an_entry_window(self):
        x, y = self.panels["Stats"][:2]
        width, height = panel_size()
        covers = {"Stats": (x - PANEL_LEFT_OF_INDEX, y, x + width, y + height)}
        for row in QUICKBAR_ROWS:
            x, y = self.panels[row][:2]
            covers[row] = (x, y, x + QUICKBAR_SIZE[0], y + QUICKBAR_SIZE[1])
        for cover, rectangle in covers.items():
            for key in ENTRY_WINDOWS.keys() - {cover}:
                with self.subTest(cover=cover, window=key):
                    self.assertFalse(overlap(rectangle, self.rectangle(key)))


if __name__ == "__main__":
    unittest.main()
