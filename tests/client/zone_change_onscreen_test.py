"""A zone change on a real X display: tools/run_demo.sh runs the client in
a virtual X server against the stand-in service, which moves the player by
a zone change into the cold upland and lets it in again there. The client
builds its interface anew for the new zone; the character panel's inventory
page, opened with a real X click on the character window's Inv button (not
the I key, which repaints the lists itself), shows the backpack's items
again and the player's figure on the paper doll. Screenshots land in
ZONE_CHANGE_SHOTS (default /tmp/zone_change_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 zone_change_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/client"))
sys.path.insert(0, str(ROOT / "tests/ui/windows/character"))
from figure_and_pet_onscreen_test import figure_share  # noqa: E402
from inventory_onscreen_test import panel_origin  # noqa: E402
from onscreen import (first_file, main_in_virtual_display, run, shot_until, shots_folder,  # noqa: E402
                      start_demo, stop_demo, wait_for_count, world_window)

CHILD = "ZONE_CHANGE_ONSCREEN_CHILD"
SETTLE_SECONDS = 6.0
# The demo layout's character window (at 828, 48): the middle of its Inv
# button (28 by 16 at 35, 20 in the window).
INV_BUTTON = (828 + 35 + 14, 48 + 20 + 8)
# The name of the backpack's first row on the panel (the demo's bread):
# x from, x to, y from, y to.
FIRST_ROW_NAME = (29, 149, 278, 294)


def text_share(pixels, origin):
    """The share of the row's pixels that are the light letters of a name."""
    x0, x1, y0, y1 = FIRST_ROW_NAME
    row = pixels[origin[1] + y0:origin[1] + y1, origin[0] + x0:origin[0] + x1]
    return float((row.min(axis=2) > 150).mean())


class ZoneChangeOnScreenTest(unittest.TestCase):
    def test_the_inventory_and_the_figure_show_after_a_zone_change(self):
        game = os.environ["GAME"]
        shots = shots_folder("ZONE_CHANGE_SHOTS", "/tmp/zone_change_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 19) % 20000, 120000, DEMO_SECONDS=4,
                                DEMO_ZONE_BOUNCE=1)
            try:
                window = world_window(self, demo, client, 150)
                debug = first_file(demo, "debug.log", time.monotonic() + 10)
                self.assertTrue(wait_for_count(debug, "Wld World Initialized.", 2, time.monotonic() + 150, client),
                                "the zone change did not come")
                time.sleep(SETTLE_SECONDS)
                run("xdotool", "mousemove", str(window[2] + INV_BUTTON[0]), str(window[3] + INV_BUTTON[1]))
                time.sleep(0.3)
                run("xdotool", "click", "1")
                run("xdotool", "mousemove", str(window[2] + window[4] // 2), str(window[3] + window[5] // 3))
                def whole_page(shot):
                    origin = panel_origin(shot)
                    return origin is not None and text_share(shot, origin) > 0.01 and figure_share(shot, origin) > 0.05

                opened, _ = shot_until(window, shots / "inventory.png", whole_page, client)
                self.assertIsNotNone(opened, "the screen could not be read")
                origin = panel_origin(opened)
                self.assertIsNotNone(origin, "the Inv button showed no character panel")
                self.assertGreater(text_share(opened, origin), 0.01, "the backpack shows no bread")
                self.assertGreater(figure_share(opened, origin), 0.05, "no figure on the paper doll")
            finally:
                stop_demo(client, demo, shots)


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
