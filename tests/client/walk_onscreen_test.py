"""The demo on a real X display: tools/run_demo.sh runs the client in a
virtual X server against the stand-in service; once the world is drawn the
forward key (the Up arrow of the first-run key bindings) is held down
through real X key events. The service receives position reports that move
the player, and the screen around the player changes while walking far more
than while standing. Then the slide keys (Q and E) move the player sideways,
one way and back. Screenshots land in WALK_SHOTS (default
/tmp/walk_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 walk_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import shutil
import sys
import tempfile
import time
import unittest

import numpy as np

from onscreen import main_in_virtual_display, run, screenshot, shots_folder, start_demo, stop_demo, world_window

CHILD = "WALK_ONSCREEN_CHILD"
POSITION_REPORT = "169"
# How long the forward key is held, the time between two shots that are
# compared, and the longest the zone's first frames may take to settle (far
# longer on a loaded machine than the few seconds they take alone).
WALK_SECONDS = 3.0
STILL_SECONDS = 1.0
SETTLE_SECONDS = 20.0
# The rows above the loading screen's picture, black while it shows.
LOADING_BAND = 150
# How long each slide key is held.
SLIDE_SECONDS = 1.5
# The share of the player's region that may still change between two shots
# of a settled view (the water's waves and the creatures walking by).
SETTLED_SHARE = 0.08


def player_region(pixels):
    """The lower middle of the picture, where the camera behind the player
    shows the player's figure and the ground it walks over; the creatures of
    the demo, which walk by themselves, stay near the horizon above it."""
    height, width, _ = pixels.shape
    return pixels[height * 9 // 20:, width // 10:width * 9 // 10].astype(np.int16)


def changed_share(a, b):
    """The share of pixels of the player's region that differ clearly."""
    return float((np.abs(player_region(a) - player_region(b)).max(axis=2) > 24).mean())


def loading_screen(pixels):
    """Whether the shot is the loading screen, which stays up a while after
    the world is entered: black above its picture, where the world shows the
    sky and the interface's windows."""
    return int(pixels[:LOADING_BAND].max()) < 16


def settled_view(window, shots):
    """Two shots a still interval apart once the loading screen has gone and
    the zone's first frames have settled (figures load, the camera swings
    behind the player): the first pair that differs little, or the last pair
    taken before the deadline."""
    deadline = time.monotonic() + SETTLE_SECONDS
    before = screenshot(window, shots / "before.png")
    while True:
        time.sleep(STILL_SECONDS)
        standing = screenshot(window, shots / "standing.png")
        if before is None or standing is None or time.monotonic() > deadline:
            return before, standing
        if not loading_screen(standing) and changed_share(before, standing) < SETTLED_SHARE:
            return before, standing
        before = standing
        shutil.copy(shots / "standing.png", shots / "before.png")


def position_reports(service_log):
    """The (zone x, zone y) of every position report the service received."""
    places = []
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and str(record.get("code")) == POSITION_REPORT:
            payload = bytes.fromhex(record["payload"])
            if len(payload) >= 10:
                places.append((int.from_bytes(payload[6:8], "big"), int.from_bytes(payload[8:10], "big")))
    return places


class WalkOnScreenTest(unittest.TestCase):
    def test_the_forward_key_walks_the_player_on_screen(self):
        game = os.environ["GAME"]
        shots = shots_folder("WALK_SHOTS", "/tmp/walk_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 7) % 20000, 120000)
            try:
                window = world_window(self, demo, client, 120)
                run("xdotool", "mousemove", str(window[2] + window[4] // 2), str(window[3] + window[5] // 2))
                run("xdotool", "windowfocus", "--sync", window[0])
                before, standing = settled_view(window, shots)
                run("xdotool", "keydown", "Up")
                time.sleep(WALK_SECONDS / 2)
                walking = screenshot(window, shots / "walking.png")
                time.sleep(STILL_SECONDS)
                walking_on = screenshot(window, shots / "walking_on.png")
                time.sleep(WALK_SECONDS / 2 - STILL_SECONDS)
                run("xdotool", "keyup", "Up")
                time.sleep(1.0)
                after = screenshot(window, shots / "after.png")
                for shot in (before, standing, walking, walking_on, after):
                    self.assertIsNotNone(shot, "the screen could not be read")
                # Then the slide keys of the first-run bindings, Q and E.
                walked = len(position_reports(demo / "service.log"))
                slides = []
                for key in ("q", "e"):
                    run("xdotool", "keydown", key)
                    time.sleep(SLIDE_SECONDS)
                    run("xdotool", "keyup", key)
                    time.sleep(1.0)
                    slides.append(len(position_reports(demo / "service.log")))
            finally:
                output = stop_demo(client, demo, shots)

            still = changed_share(before, standing)
            moving = changed_share(walking, walking_on)
            print(f"changed share standing {still:.3f}, walking {moving:.3f}, "
                  f"before/after {changed_share(before, after):.3f}")
            self.assertGreater(float(before.std()), 10.0, "the window shows no picture")
            self.assertGreater(moving, 0.03, "the picture does not move while walking")
            self.assertGreater(moving, 2 * still + 0.02, "walking changes no more than standing")
            self.assertGreater(changed_share(before, after), 0.05, "the player did not end elsewhere")

            # The demo player enters facing along +y: forward walks up the
            # zone's y, never faster than running.
            places = position_reports(shots / "service.log")
            self.assertGreaterEqual(len(places), 2, output)
            (x0, y0), (x1, y1) = places[0], places[walked - 1]
            self.assertGreater(y1 - y0, 100, places)
            self.assertLess(y1 - y0, 400 * (WALK_SECONDS + 1), places)
            self.assertLess(abs(x1 - x0), 20, places)
            # Each slide key moves the player sideways, the two opposite ways.
            (xw, yw), (xq, yq), (xe, _) = (places[walked - 1], places[slides[0] - 1], places[slides[1] - 1])
            self.assertGreater(abs(xq - xw), 40, places[walked - 1:])
            self.assertLess(abs(yq - yw), 20, places[walked - 1:])
            self.assertGreater((xq - xw) * (xq - xe), 0, places[walked - 1:])
            self.assertGreater(abs(xe - xq), 40, places[walked - 1:])


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
