"""The player's item windows on a real X display: tools/run_demo.sh runs the
client in a virtual X server against the stand-in service. Real X key and
mouse events open the inventory (the I key), whose backpack rows show their
items' icons and names; pick up the stack of five arrows and put it on an
empty backpack slot, which opens the quantity chooser; step it down once
and confirm it: the service receives the move of four arrows. The quick bar shows its pictures and its bank number; the
bread on it is used, after which the service starts the reuse time of the
spell on the bar's second bank, shaded there. Resting the pointer on the
first effect icon shows its tooltip. Screenshots land in ITEM_SHOTS
(default /tmp/item_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 item_windows_onscreen_test.py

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
from inventory_onscreen_test import PANEL_COLOUR, changed, near, panel_origin  # noqa: E402
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      shot_until, start_demo, stop_demo, world_window)

CHILD = "ITEM_WINDOWS_ONSCREEN_CHILD"
SETTLE_SECONDS = 4.0
MOVE_ITEM = 221
# The backpack rows of the character panel: the first row's top, the row
# step, the icon and name columns.
ROW_TOP = 278
ROW_STEP = 17
ICON_X = (12, 28)
NAME_X = (29, 149)
ARROWS_ROW = 2
EMPTY_ROW = 4
# The quantity chooser's picture (skin image "leftbot") and its down arrow
# and OK button, from its top left corner.
CHOOSER_SIZE = (128, 96)
CHOOSER_DOWN = (42, 37)
CHOOSER_OK = (66, 63)
# The first quick bar (the demo layout's 530, 724): its page-up button, its
# bank label, the bread (slot 7) and slot 8 of each bank.
BAR = (530, 724)
PAGE_UP = (BAR[0] + 8 + 25, BAR[1] + 20)
BANK_LABEL = (BAR[0] + 8 + 10, BAR[1] + 10, BAR[0] + 8 + 22, BAR[1] + 28)
BREAD = (BAR[0] + 40 + 7 * 34 + 17, BAR[1] + 18)
SPELL_SLOT = (BAR[0] + 40 + 8 * 34 + 1, BAR[1] + 1, BAR[0] + 40 + 8 * 34 + 33, BAR[1] + 33)
# The effect icons' grid and the first icon's middle.
EFFECTS = (600, 8)
FIRST_EFFECT = (EFFECTS[0] + 16, EFFECTS[1] + 16)


def ink(pixels, box, colour, tolerance=12):
    """How many pixels of the box differ from the colour."""
    left, top, right, bottom = box
    part = pixels[top:bottom, left:right]
    return int((~near(part, colour, tolerance)).sum())


def brightness(pixels, box):
    left, top, right, bottom = box
    return float(pixels[top:bottom, left:right].astype(np.float32).mean())


def moves(service_log):
    """(to, from, count) of the move requests the service received."""
    found = []
    if not service_log.exists():
        return found
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == MOVE_ITEM:
            payload = bytes.fromhex(record["payload"])
            words = [int.from_bytes(payload[i:i + 2], "big") for i in range(0, min(len(payload), 8), 2)]
            if len(words) == 4:
                found.append(tuple(words[1:]))
    return found


def wait_for_moves(service_log):
    deadline = time.monotonic() + 10
    found = moves(service_log)
    while time.monotonic() < deadline and not found:
        time.sleep(0.3)
        found = moves(service_log)
    return found


class ItemWindowsOnScreenTest(unittest.TestCase):
    def test_inventory_chooser_quick_bar_and_effect_tooltips(self):
        game = os.environ["GAME"]
        shots = shots_folder("ITEM_SHOTS", "/tmp/item_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 150000)
            try:
                window = world_window(self, demo, client, 150)
                wx, wy = window[2], window[3]

                def at(point):
                    return str(wx + point[0]), str(wy + point[1])

                def click(point, pause=0.6):
                    run("xdotool", "mousemove", *at(point))
                    time.sleep(0.3)
                    run("xdotool", "click", "1")
                    time.sleep(pause)

                time.sleep(SETTLE_SECONDS)
                run("xdotool", "mousemove", str(wx + window[4] // 2), str(wy + window[5] // 3))
                run("xdotool", "windowfocus", "--sync", window[0])

                # The quick bar's pictures and its bank label.
                start = screenshot(window, shots / "start.png")
                self.assertIsNotNone(start, "the screen could not be read")
                self.assertGreater(ink(start, BANK_LABEL, (40, 50, 70), 30), 5, "no bank number on the quick bar")

                def shown(name, holds):
                    return shot_until(window, shots / f"{name}.png", holds, client)

                # The effect icon's tooltip, pinned under the icons.
                run("xdotool", "mousemove", *at(FIRST_EFFECT))
                below = (EFFECTS[0], EFFECTS[1] + 32, EFFECTS[0] + 160, EFFECTS[1] + 64)
                _, tooltip = shown("effect_tooltip", lambda shot: changed(start, shot, below) > 0.05)
                self.assertTrue(tooltip, "no tooltip under the effect icon")
                run("xdotool", "mousemove", str(wx + window[4] // 2), str(wy + window[5] // 3))

                # The bread used from the quick bar: the spell on the second
                # bank cools down.
                click(PAGE_UP, 0.8)
                bank2, turned = shown("bank2_before", lambda shot: changed(start, shot, SPELL_SLOT) > 0.3)
                self.assertTrue(turned, "the page button did not turn to the second bank")
                cool = brightness(bank2, SPELL_SLOT)
                click(PAGE_UP, 0.8)
                for _ in range(8):
                    click(PAGE_UP, 0.3)
                click(BREAD, 1.5)
                click(PAGE_UP, 1.0)
                cooling, shaded = shown("bank2_cooling", lambda shot: brightness(shot, SPELL_SLOT) < cool - 5)
                print(f"spell slot brightness {cool:.1f} -> {brightness(cooling, SPELL_SLOT):.1f}")
                self.assertTrue(shaded, "the spell slot shows no cooldown")
                for _ in range(9):
                    click(PAGE_UP, 0.3)
                # Away from the quick bar, whose tooltip shares the panel's
                # colour.
                run("xdotool", "mousemove", str(wx + window[4] // 2), str(wy + window[5] // 3))

                # The inventory: icons and names on the backpack rows.
                run("xdotool", "key", "--delay", "150", "i")
                opened, panel = shown("inventory", lambda shot: panel_origin(shot) is not None)
                self.assertTrue(panel, "the I key showed no character panel")
                origin = panel_origin(opened)

                def row_box(row, columns):
                    top = origin[1] + ROW_TOP + ROW_STEP * row
                    return origin[0] + columns[0], top, origin[0] + columns[1], top + 16

                for row, what in ((0, "bread"), (ARROWS_ROW, "arrows")):
                    self.assertGreater(ink(opened, row_box(row, ICON_X), PANEL_COLOUR), 60, f"no icon for the {what}")
                    self.assertGreater(ink(opened, row_box(row, NAME_X), PANEL_COLOUR), 15, f"no name for the {what}")
                self.assertLess(ink(opened, row_box(EMPTY_ROW, NAME_X), PANEL_COLOUR), 5, "the empty row shows ink")

                # The arrows picked up and put on the empty row: the chooser.
                arrows = row_box(ARROWS_ROW, ICON_X)
                empty = row_box(EMPTY_ROW, ICON_X)
                click(((arrows[0] + arrows[2]) // 2, (arrows[1] + arrows[3]) // 2))
                drop = ((empty[0] + empty[2]) // 2, (empty[1] + empty[3]) // 2)
                click(drop)
                chooser_at = (min(drop[0], window[4] - CHOOSER_SIZE[0]), min(drop[1], window[5] - CHOOSER_SIZE[1]))
                chooser_box = (chooser_at[0], chooser_at[1], chooser_at[0] + CHOOSER_SIZE[0],
                               chooser_at[1] + CHOOSER_SIZE[1])
                chosen, chooser = shown("chooser", lambda shot: changed(opened, shot, chooser_box) > 0.5)
                self.assertTrue(chooser, "no quantity chooser at the drop")
                click((chooser_at[0] + CHOOSER_DOWN[0], chooser_at[1] + CHOOSER_DOWN[1]))
                run("xdotool", "mousemove", *at((chooser_at[0] - 40, chooser_at[1] + 120)))
                value = (chooser_at[0] + 50, chooser_at[1] + 30, chooser_at[0] + 80, chooser_at[1] + 46)
                _, stepped = shown("chooser_stepped", lambda shot: changed(chosen, shot, value) > 0.01)
                self.assertTrue(stepped, "the value did not change")
                click((chooser_at[0] + CHOOSER_OK[0], chooser_at[1] + CHOOSER_OK[1]), 1.5)
                run("xdotool", "mousemove", *at((chooser_at[0] - 40, chooser_at[1] + 120)))
                _, closed = shown("chooser_confirmed", lambda shot: changed(opened, shot, chooser_box) < 0.5)
                self.assertTrue(closed, "the chooser stayed open")
                # The split is the character panel's selection now: the
                # selection actions send the move to slot 44 of 4 arrows
                # from slot 42.
                received = wait_for_moves(demo / "service.log")
            finally:
                output = stop_demo(client, demo, shots)
            self.assertIn((44, 42, 4), received, output[-2000:])


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
