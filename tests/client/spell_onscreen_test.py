"""A spell cast from the quick bar on a real X display: tools/run_demo.sh
runs the client in a virtual X server against the stand-in service, which
sends the player's spell line "Enhancements" with "Strength" (order 1) and
"Stoneskin" (order 3). Real X key and mouse events open the spells page (the
K key), open the line, pick up "Strength" and put it on the quick bar's
empty slot (resting the pointer on it first shows its tooltip beside the
page), then press that slot's number key with the pointer over the
world and click the slot: the service receives a spell-use request for line
0, order 1 each time and answers "You cast Strength.". Screenshots land in
SPELL_SHOTS (default /tmp/spell_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 spell_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from inventory_onscreen_test import changed, empty_quickbar_slot  # noqa: E402
from onscreen import (Pointer, main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      shot_until, start_demo, stop_demo, world_window)

CHILD = "SPELL_ONSCREEN_CHILD"
SETTLE_SECONDS = 4.0
SPELL_USE = 125
# The spells page of the character panel (the demo layout puts the panel at
# the screen's right edge): the line "Enhancements" below the style group,
# and its first spell once the line is open.
SPELL_LINE = (886, 155)
FIRST_SPELL = (880, 173)
# The quick bar's slots along the bottom: 34 pixels apart, the first
# centred at x 587.
FIRST_SLOT_X = 587
SLOT_STEP = 34
# Where the pointer rests over the world (no window there) for the key.
OVER_THE_WORLD = (512, 200)
STRENGTH = (0, 1)
# Where a spell's tooltip stands: left of the spells page, at its top.
TOOLTIP_BOX = (600, 40, 826, 140)


def spell_uses(service_log):
    """(line, order) of each spell-use request the service received."""
    uses = []
    if not service_log.exists():
        return uses
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == SPELL_USE:
            payload = bytes.fromhex(record["payload"])
            if len(payload) >= 14:
                uses.append((payload[13], payload[12]))
    return uses


def wait_for_uses(service_log, count):
    deadline = time.monotonic() + 10
    uses = spell_uses(service_log)
    while time.monotonic() < deadline and len(uses) < count:
        time.sleep(0.3)
        uses = spell_uses(service_log)
    return uses


class SpellOnScreenTest(unittest.TestCase):
    def test_a_spell_put_on_the_quick_bar_is_cast_by_its_key_and_its_click(self):
        game = os.environ["GAME"]
        shots = shots_folder("SPELL_SHOTS", "/tmp/spell_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 60000)
            by_key, by_click = [], []
            try:
                window = world_window(self, demo, client, 150)
                pointer = Pointer(window)
                move, click = pointer.move, pointer.click

                time.sleep(SETTLE_SECONDS)
                move(OVER_THE_WORLD)
                run("xdotool", "windowfocus", "--sync", window[0])
                run("xdotool", "key", "--delay", "150", "k")
                time.sleep(1.5)
                page = screenshot(window, shots / "spells.png")
                self.assertIsNotNone(page, "the screen could not be read")
                slot = empty_quickbar_slot(page)
                self.assertIsNotNone(slot, "no empty quick bar slot")
                number = (slot[0] - FIRST_SLOT_X + SLOT_STEP // 2) // SLOT_STEP + 1
                self.assertTrue(1 <= number <= 10, slot)

                click(SPELL_LINE)
                opened, line_open = shot_until(window, shots / "line_open.png",
                                               lambda shot: changed(page, shot, (830, 164, 1010, 200)) > 0.02, client)
                self.assertTrue(line_open, "the line did not open")
                move(FIRST_SPELL)
                _, tooltip = shot_until(window, shots / "spell_tooltip.png",
                                        lambda shot: changed(opened, shot, TOOLTIP_BOX) > 0.02, client)
                self.assertTrue(tooltip, "no tooltip beside the spells page")
                click(FIRST_SPELL)
                click(slot)
                cell = (slot[0] - 12, slot[1] - 12, slot[0] + 12, slot[1] + 12)
                _, placed = shot_until(window, shots / "placed.png", lambda shot: changed(page, shot, cell) > 0.5, client)
                self.assertTrue(placed, "the slot did not take the spell")

                move(OVER_THE_WORLD)
                run("xdotool", "key", str(number % 10))
                by_key = wait_for_uses(demo / "service.log", 1)
                screenshot(window, shots / "cast_by_key.png")
                click(slot)
                by_click = wait_for_uses(demo / "service.log", 2)
                time.sleep(1.0)
                screenshot(window, shots / "cast_by_click.png")
            finally:
                output = stop_demo(client, demo, shots)
            self.assertEqual(by_key[:1], [STRENGTH], output[-2000:])
            self.assertEqual(by_click, [STRENGTH, STRENGTH], output[-2000:])


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
