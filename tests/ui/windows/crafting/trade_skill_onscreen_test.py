"""The trade skill window reached on a real X display: tools/run_demo.sh runs
the client in a virtual X server against the stand-in service, which sends
the player's trade skills (list 8: Weaponcraft at level 10, Armorcraft,
Fletching). Real X key and mouse events open the character panel (K) on
its skills page (its "Skl" tab), pick up "Weaponcraft" by its icon in the
trade skill list and put it on the quick bar's empty slot; that slot's
number key opens the trade skill window on the recipes of data/ifd.mpk
(tdl.crf): "Weaponcraft (10)" with its group "sword". A click opens the
group, whose two recipes are listed; the second recipe's icon is picked up
and put on the bar's last slot, and that slot's number key sends the
recipe item's object index to the service (message 237). The trade skill's key closes
the window again. Screenshots land in TRADE_SKILL_SHOTS (default
/tmp/trade_skill_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 trade_skill_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "client"))
from house_onscreen_test import wait_for_messages  # noqa: E402
from inventory_onscreen_test import changed, empty_quickbar_slot, near  # noqa: E402
from spell_onscreen_test import FIRST_SLOT_X, OVER_THE_WORLD, SLOT_STEP  # noqa: E402
from onscreen import (Pointer, main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "TRADE_SKILL_ONSCREEN_CHILD"
SETTLE_SECONDS = 4.0
RECIPE_USE = 237
# The character panel (at the screen's right edge): its skills tab, and on
# the skills page the icon of the trade skill list's first row,
# "Weaponcraft".
SKILLS_TAB = (906, 75)
FIRST_TRADE_SKILL_ICON = (840, 413)
# The trade skill window (at its layout's place, behind other windows until
# clicked) and, from its top left corner, its first group's toggle and,
# once open, the second recipe's icon.
TRADE_WINDOW = (50, 50)
RAISE_POINT = (330, 150)
FIRST_GROUP = (40, 45)
SECOND_RECIPE_ICON = (38, 98)
# The demo's recipe icons: light diamonds on a brown ground.
RECIPE_ICON = (120, 82, 30)
# The quick bar's last slot, which the recipe replaces.
LAST_SLOT = (893, 741)
# The second recipe of Weaponcraft's first group, "iron sword" (recipe number
# skill 0 x 100000 + group 0 x 200 + entry 1), is used with the object index
# its item carries, 2 in the demo's recipes.
IRON_SWORD = 2


def at_window(point):
    return TRADE_WINDOW[0] + point[0], TRADE_WINDOW[1] + point[1]


def slot_number(slot):
    return (slot[0] - FIRST_SLOT_X + SLOT_STEP // 2) // SLOT_STEP + 1


class TradeSkillOnScreenTest(unittest.TestCase):
    def test_a_trade_skill_on_the_quick_bar_opens_its_recipes(self):
        game = os.environ["GAME"]
        shots = shots_folder("TRADE_SKILL_SHOTS", "/tmp/trade_skill_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, 60000)
            uses = []
            try:
                window = world_window(self, demo, client, 150)
                pointer = Pointer(window)
                move, click = pointer.move, pointer.click

                def key(name):
                    move(OVER_THE_WORLD)
                    run("xdotool", "key", "--delay", "150", name)
                    time.sleep(1.5)

                time.sleep(SETTLE_SECONDS)
                move(OVER_THE_WORLD)
                run("xdotool", "windowfocus", "--sync", window[0])
                key("k")
                click(SKILLS_TAB)
                page = screenshot(window, shots / "skills.png")
                self.assertIsNotNone(page, "the screen could not be read")
                slot = empty_quickbar_slot(page)
                self.assertIsNotNone(slot, "no empty quick bar slot")
                click(FIRST_TRADE_SKILL_ICON)
                click(slot)
                placed = screenshot(window, shots / "skill_placed.png")
                cell = (slot[0] - 12, slot[1] - 12, slot[0] + 12, slot[1] + 12)
                self.assertGreater(changed(page, placed, cell), 0.5, "the slot did not take the trade skill")

                key(str(slot_number(slot) % 10))
                opened = screenshot(window, shots / "trade_skill_window.png")
                # Other windows cover it: a click on its free right side raises it.
                click(RAISE_POINT)
                raised = screenshot(window, shots / "trade_skill_raised.png")
                click(at_window(FIRST_GROUP))
                group = screenshot(window, shots / "trade_skill_group.png")
                click(at_window(SECOND_RECIPE_ICON))
                click(LAST_SLOT)
                # The slot's former entry is in hand now: a right click over
                # the world lets it go.
                move(OVER_THE_WORLD)
                run("xdotool", "click", "3")
                time.sleep(0.5)
                key(str(slot_number(LAST_SLOT) % 10))
                uses = wait_for_messages(demo / "service.log", RECIPE_USE, time.monotonic() + 10)
                picked = screenshot(window, shots / "trade_skill_recipe_used.png")
                key(str(slot_number(slot) % 10))
                closed = screenshot(window, shots / "trade_skill_closed.png")
            finally:
                output = stop_demo(client, demo, shots)
            for shot in (opened, raised, group, picked, closed):
                self.assertIsNotNone(shot, "the screen could not be read")
            frame = (TRADE_WINDOW[0] + 4, TRADE_WINDOW[1] + 20, TRADE_WINDOW[0] + 290, TRADE_WINDOW[1] + 200)
            self.assertGreater(changed(page, raised, frame), 0.5, "the trade skill window did not open")
            rows = (TRADE_WINDOW[0] + 30, TRADE_WINDOW[1] + 70, TRADE_WINDOW[0] + 200, TRADE_WINDOW[1] + 110)
            self.assertGreater(changed(raised, group, rows), 0.02, "the group shows no recipes")
            self.assertTrue(near(group[TRADE_WINDOW[1] + 70:TRADE_WINDOW[1] + 110,
                                       TRADE_WINDOW[0] + 30:TRADE_WINDOW[0] + 48], RECIPE_ICON, 12).any(),
                            "the recipes show no icons")
            self.assertEqual([int.from_bytes(use[:2], "big") for use in uses], [IRON_SWORD], output[-2000:])
            self.assertGreater(changed(picked, closed, frame), 0.5, "the skill's slot did not close the window")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
