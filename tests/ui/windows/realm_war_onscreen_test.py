"""The realm-war map on a real X display: tools/run_demo.sh runs the client
in a virtual X server against the stand-in service, which moves the player
into the marchfall frontier, reports its Ruroro keep and tower and, a few
seconds later, their capture by Zazired. Real X key events open the map
with the "/realmwar" command; the keep's icon shows Ruroro's red, a real X
click on it selects it, and after the capture it shows Zazired's blue.
Screenshots land in REALM_WAR_SHOTS (default /tmp/realm_war_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 realm_war_onscreen_test.py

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

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import (main_in_virtual_display, run, screenshot, shot_until, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "REALM_WAR_ONSCREEN_CHILD"
FRONTIER_REGION = 4
# The client's frame that ends a world entry; the zone change into the
# frontier brings the second.
WORLD_ENTERED = 232
# Ruroro's map (the player's realm) opens where a new layout puts the war
# maps, (100, 100); keep 0 of its frontier lies at (38, 21) of the zone
# picture at (140, 40) of the map.
MAP_AT = (100, 100)
KEEP_AT = (140 + 38, 40 + 21)
# The owner colours of the map's icons.
OWNERS = {"none": (120, 120, 120), "Dizazaze": (50, 190, 70), "Zazired": (50, 110, 235), "Ruroro": (215, 45, 35)}
# How far (summed over the channels) a read colour may lie from its owner's.
OWNER_TOLERANCE = 90
CAPTURE_SECONDS = 30.0


def client_frames(service_log, code):
    """How many frames of a code the service received from the client."""
    if not service_log.exists():
        return 0
    count = 0
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        count += record.get("transport") == "tcp" and record.get("code") == code
    return count


def owner_at(pixels, x, y):
    """The owner whose colour the icon centred at (x, y) shows, read beside
    its middle, which the selection's highlight covers; None where no
    owner's colour is there (the map not drawn yet)."""
    block = pixels[y - 1:y + 1, x - 4:x - 2].reshape(-1, 3).astype(np.int32)
    colour = np.median(block, axis=0)
    distance = {owner: float(np.abs(colour - np.array(OWNERS[owner])).sum()) for owner in OWNERS}
    nearest = min(distance, key=distance.get)
    return nearest if distance[nearest] <= OWNER_TOLERANCE else None


class RealmWarOnScreenTest(unittest.TestCase):
    def test_the_war_map_shows_the_keep_change_hands(self):
        game = os.environ["GAME"]
        shots = shots_folder("REALM_WAR_SHOTS", "/tmp/realm_war_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, 90000, DEMO_SECONDS=4,
                                DEMO_REGION=FRONTIER_REGION)
            owners = []
            try:
                window = world_window(self, demo, client, 150)
                deadline = time.monotonic() + 120
                while client_frames(demo / "service.log", WORLD_ENTERED) < 2 and time.monotonic() < deadline:
                    time.sleep(0.3)
                self.assertEqual(client_frames(demo / "service.log", WORLD_ENTERED), 2, "no entry into the frontier")
                time.sleep(1.0)
                keep = (MAP_AT[0] + KEEP_AT[0], MAP_AT[1] + KEEP_AT[1])
                run("xdotool", "mousemove", str(window[2] + window[4] // 2), str(window[3] + window[5] // 2))
                run("xdotool", "windowfocus", "--sync", window[0])
                run("xdotool", "key", "--delay", "150", "Return")
                time.sleep(0.5)
                run("xdotool", "type", "--delay", "80", "/realmwar")
                time.sleep(0.3)
                run("xdotool", "key", "Return")
                opened, _ = shot_until(window, shots / "map_opened.png",
                                       lambda shot: owner_at(shot, *keep) is not None, client)
                self.assertIsNotNone(opened, "the screen could not be read")
                owners.append(owner_at(opened, *keep))
                run("xdotool", "mousemove", str(window[2] + keep[0]), str(window[3] + keep[1]))
                run("xdotool", "click", "1")
                time.sleep(1.0)
                screenshot(window, shots / "keep_selected.png")
                deadline = time.monotonic() + CAPTURE_SECONDS
                while time.monotonic() < deadline and owners[-1] != "Zazired":
                    time.sleep(1.0)
                    shot = screenshot(window, shots / "captured.png")
                    if shot is not None:
                        owners.append(owner_at(shot, *keep))
            finally:
                stop_demo(client, demo, shots)
            print("keep owners seen:", owners)
            self.assertEqual(owners[0], "Ruroro", "the map did not open with the keep in Ruroro's colour")
            self.assertEqual(owners[-1], "Zazired", "the map did not show the capture")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
