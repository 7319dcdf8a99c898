"""The inventory and the quick bar on a real X display: tools/run_demo.sh
runs the client in a virtual X server against the stand-in service, which
fills the player's inventory. Real X key and mouse events open the
inventory (the I key), rest the pointer on the first backpack row (its
tooltip shows beside the panel), drag that item onto an empty slot of the
quick bar and press the slot: the service receives the use request for the
item's inventory slot and answers it on the system channel. Screenshots land
in INVENTORY_SHOTS (default /tmp/inventory_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 inventory_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      shot_until, start_demo, stop_demo, world_window)

CHILD = "INVENTORY_ONSCREEN_CHILD"
SETTLE_SECONDS = 4.0
USE_REQUEST = 113
# The first backpack slot (the demo's "Bread") and where its row sits on
# the character panel: the panel's picture colour, its size and the row's
# middle.
BACKPACK_SLOT = 40
PANEL_COLOUR = (34, 42, 60)
PANEL_SIZE = (200, 450)
FIRST_ROW = (20, 286)
# The quick bar's empty slot colour and its slot size.
EMPTY_SLOT = (20, 20, 24)
SLOT = 34


def near(pixels, colour, tolerance=3):
    return (np.abs(pixels.astype(np.int16) - np.array(colour, dtype=np.int16)).max(axis=2) <= tolerance)


def panel_origin(pixels):
    """The character panel's top left corner, from the bounding box of its
    picture's colour (the panel's index window covers its top edge), when
    the box is about the panel's width and no taller than the panel; else
    None."""
    ys, xs = np.nonzero(near(pixels, PANEL_COLOUR))
    if xs.size == 0:
        return None
    width, height = xs.max() - xs.min() + 2, ys.max() - ys.min() + 2
    if abs(width - PANEL_SIZE[0]) > 8 or height > PANEL_SIZE[1] or height < PANEL_SIZE[1] // 2:
        return None
    return int(xs.min()) - 1, int(ys.max()) + 2 - PANEL_SIZE[1]


def empty_quickbar_slot(pixels):
    """The middle of the rightmost empty slot of the quick bar along the
    bottom of the screen; None when there is none."""
    height = pixels.shape[0]
    bottom = near(pixels[height - 80:], EMPTY_SLOT, 1)
    ys, xs = np.nonzero(bottom)
    if xs.size < (SLOT - 4) ** 2:
        return None
    right = xs.max()
    cell = (xs > right - SLOT + 4)
    return int(xs[cell].mean()), int(ys[cell].mean()) + height - 80


def changed(a, b, box):
    left, top, right, bottom = box
    part_a = a[max(top, 0):bottom, max(left, 0):right].astype(np.int16)
    part_b = b[max(top, 0):bottom, max(left, 0):right].astype(np.int16)
    return float((np.abs(part_a - part_b).max(axis=2) > 24).mean()) if part_a.size else 0.0


def use_requests(service_log):
    """The inventory slots of the use requests the service received."""
    slots = []
    if not service_log.exists():
        return slots
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == USE_REQUEST:
            payload = bytes.fromhex(record["payload"])
            if len(payload) >= 3:
                slots.append(payload[2])
    return slots


class InventoryOnScreenTest(unittest.TestCase):
    def test_an_item_dragged_from_the_inventory_to_the_quick_bar_is_used(self):
        game = os.environ["GAME"]
        shots = shots_folder("INVENTORY_SHOTS", "/tmp/inventory_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, 50000)
            used = []
            try:
                window = world_window(self, demo, client, 150)
                wx, wy = window[2], window[3]
                time.sleep(SETTLE_SECONDS)
                run("xdotool", "mousemove", str(wx + window[4] // 2), str(wy + window[5] // 3))
                run("xdotool", "windowfocus", "--sync", window[0])
                run("xdotool", "key", "--delay", "150", "i")
                opened, panel = shot_until(window, shots / "inventory.png",
                                           lambda shot: panel_origin(shot) is not None, client)
                self.assertTrue(panel, "the I key showed no character panel")
                origin = panel_origin(opened)
                row = (origin[0] + FIRST_ROW[0], origin[1] + FIRST_ROW[1])

                run("xdotool", "mousemove", str(wx + row[0]), str(wy + row[1]))
                # Left of the panel, or right of it where the left side has
                # no room.
                right = origin[0] + PANEL_SIZE[0]
                beside = ((origin[0] - 200, row[1] - 10, origin[0] - 2, row[1] + 30) if origin[0] >= 200 else
                          (right + 2, row[1] - 10, right + 200, row[1] + 30))
                hovered, tooltip = shot_until(window, shots / "tooltip.png",
                                              lambda shot: changed(opened, shot, beside) > 0.05, client)
                self.assertTrue(tooltip, "no tooltip beside the panel")

                slot = empty_quickbar_slot(hovered)
                self.assertIsNotNone(slot, "no empty quick bar slot")
                run("xdotool", "mousedown", "1")
                time.sleep(0.3)
                run("xdotool", "mouseup", "1")
                time.sleep(0.3)
                run("xdotool", "mousemove", str(wx + slot[0]), str(wy + slot[1]))
                time.sleep(0.5)
                run("xdotool", "click", "1")
                cell = (slot[0] - 12, slot[1] - 12, slot[0] + 12, slot[1] + 12)
                _, taken = shot_until(window, shots / "dropped.png",
                                      lambda shot: changed(hovered, shot, cell) > 0.5, client)
                self.assertTrue(taken, "the slot did not take the item")

                time.sleep(1.0)
                screenshot(window, shots / "quickbar_tooltip.png")
                run("xdotool", "click", "1")
                wait_until = time.monotonic() + 10
                while time.monotonic() < wait_until and not used:
                    used = use_requests(demo / "service.log")
                    time.sleep(0.3)
                time.sleep(1.5)
                screenshot(window, shots / "used.png")
            finally:
                output = stop_demo(client, demo, shots)
            self.assertEqual(used, [BACKPACK_SLOT], output[-2000:])


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
