"""Wading on a real X display: the forward key (the Up arrow) walks the demo
player from the entry point onto the shallow shelf on the river's near bank
("Reed Shallows", its bed 20 below the surface: wading depth) and stops it
there. With the view turned down onto the player (Page Down), the water shows
the player's wake, a soft light ring around its feet, and while it walks on
through the shallows its foot splashes, pale discs on the water under it,
which are gone a second after it stops. The same look down on dry ground at
the entry point shows neither. Screenshots land in WADE_SHOTS (default
/tmp/wade_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 wade_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import (grab_window, main_in_virtual_display, run, screenshot, shots_folder, start_demo,  # noqa: E402
                      stop_demo, world_window)
from x_display import write_png  # noqa: E402
from walk_onscreen_test import position_reports, settled_view  # noqa: E402

CHILD = "WADE_ONSCREEN_CHILD"
# The entry point and the shelf in zone units (256 a height sample): the
# player enters at y 32768 facing +y; the shelf's level bed covers the
# samples 129 and 130, and past y 33300 the ground falls into the river,
# where the player swims.
ENTRY_Y = 32768
WADING_FROM = 33030
WADING_TO = 33300
WALK_LIMIT_SECONDS = 40.0
# Walking on through the shallows: at most this long, or until this far in,
# then back to the middle of the shelf.
WALK_ON_SECONDS = 4.0
WALKED_ON_Y = 33200
SHELF_MIDDLE_Y = 33150
# The look down onto the player: Page Down held this long, long enough for
# the view to reach its steepest pitch also in a slow (sanitized) client.
LOOK_DOWN_SECONDS = 4.0
# The player's feet on the screen when the view looks down onto it from the
# camera's distance at world entry.
FEET = (512, 412)
# The demo's day held at midday and its rain storm kept away: the water's
# colour under a storm sky, or at dusk on a slow machine, is no longer the
# blue the wake is measured on.
CALM_MIDDAY = {"DEMO_DAY_START": 12 * 3600, "DEMO_DAY_RATE": 60, "DEMO_RAIN_AT": 100000}
# The least share of pale pixels at the feet of the walking player: about two
# splash discs.
MOVING_SPLASH_SHARE = 0.015
# A frame adds one disc at most and a disc soon fades: a client drawing two
# frames a second or fewer shows one disc at a time, often none, never the
# pale mark of two overlapping; the mark is asked of a client that draws at
# least this many frames a second while the player walks.
SPLASH_FRAME_RATE = 3.0


def look_down():
    run("xdotool", "keydown", "Next")
    time.sleep(LOOK_DOWN_SECONDS)
    run("xdotool", "keyup", "Next")
    time.sleep(1.0)


def walk_into_shallows(service_log):
    """The forward key held until the service hears of the player on the
    shelf."""
    run("xdotool", "keydown", "Up")
    start = time.monotonic()
    while time.monotonic() - start < WALK_LIMIT_SECONDS and (last_y(service_log) or 0) < WADING_FROM:
        time.sleep(0.1)
    run("xdotool", "keyup", "Up")


def walk_on_in_shallows(window, shots, service_log):
    """Shots of the player walking on through the shallows (the forward key
    held until the service hears of it deep in the shelf, at most a few
    seconds), then the back key held until it is back in the middle of the
    shelf; with the frames a second the client drew meanwhile."""
    moving = []
    run("xdotool", "keydown", "Up")
    start = time.monotonic()
    # Only read while walking: writing each picture would leave a slow
    # client's few walking frames unseen.
    while time.monotonic() - start < WALK_ON_SECONDS and (last_y(service_log) or 0) < WALKED_ON_Y:
        moving.append(grab_window(window))
    walked = time.monotonic() - start
    run("xdotool", "keyup", "Up")
    frames = sum(1 for before, after in zip(moving, moving[1:])
                 if before is not None and after is not None and not np.array_equal(before, after))
    for number, shot in enumerate(moving):
        if shot is not None:
            write_png(shots / f"wading_on_{number}.png", shot)
    time.sleep(0.5)
    run("xdotool", "keydown", "Down")
    start = time.monotonic()
    while time.monotonic() - start < WALK_LIMIT_SECONDS and (last_y(service_log) or 0) > SHELF_MIDDLE_Y:
        time.sleep(0.1)
    run("xdotool", "keyup", "Down")
    return moving, frames / walked


def last_y(service_log):
    places = position_reports(service_log) if service_log.exists() else []
    return places[-1][1] if places else None


def pale_share(pixels):
    """The share of the square of 160 pixels around the player's feet that is
    pale and grey: the foot splash discs."""
    view = pixels[FEET[1] - 80:FEET[1] + 80, FEET[0] - 80:FEET[0] + 80].astype(np.int16)
    pale = (view.min(axis=2) > 160) & (view.max(axis=2) - view.min(axis=2) < 45)
    return float(pale.mean())


def ring_contrast(pixels):
    """How much brighter the water 20 to 50 pixels around the player's feet
    is than the water 90 to 120 pixels out (the wake's light ring), and
    whether both bands are water (far bluer than red: the shelf's green bed
    shows through the water round the player)."""
    y, x = np.mgrid[0:pixels.shape[0], 0:pixels.shape[1]]
    radius = np.hypot(x - FEET[0], y - FEET[1])
    view = (y < 600) & (x > 300)
    ring = pixels[(radius >= 20) & (radius < 50) & view].astype(float).mean(axis=0)
    outside = pixels[(radius >= 90) & (radius < 120) & view].astype(float).mean(axis=0)
    water = all(colour[2] > colour[0] + 10 for colour in (ring, outside))
    return float(ring.mean() - outside.mean()), water


class WadeOnScreenTest(unittest.TestCase):
    def test_wading_in_the_shallows_makes_a_wake_and_foot_splashes(self):
        game = os.environ["GAME"]
        shots = shots_folder("WADE_SHOTS", "/tmp/wade_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            service_log = demo / "service.log"
            client = start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 110000, **CALM_MIDDAY)
            try:
                window = world_window(self, demo, client, 150)
                run("xdotool", "mousemove", str(window[2] + window[4] // 2), str(window[3] + window[5] // 2))
                run("xdotool", "windowfocus", "--sync", window[0])
                settled_view(window, shots)
                look_down()
                dry = screenshot(window, shots / "dry_look_down.png")
                # Into the shallows, then on through them (seen while walking)
                # and back to their middle.
                walk_into_shallows(service_log)
                time.sleep(2.5)
                standing = screenshot(window, shots / "wading_still.png")
                stopped_at = last_y(service_log)
                moving, frame_rate = walk_on_in_shallows(window, shots, service_log)
                time.sleep(2.5)
                still_again = screenshot(window, shots / "wading_still_again.png")
                ended_at = last_y(service_log)
                for shot in (dry, standing, *moving, still_again):
                    self.assertIsNotNone(shot, "the screen could not be read")
            finally:
                output = stop_demo(client, demo, shots)

        places = position_reports(shots / "service.log")
        self.assertTrue(places and places[0][1] == ENTRY_Y, places[:3])
        for where in (stopped_at, ended_at):
            self.assertIsNotNone(where, output[-2000:])
            self.assertGreaterEqual(where, WADING_FROM, f"the player did not reach the shallows: {places[-5:]}")
            self.assertLess(where, WADING_TO, f"the player walked past the shallows: {places[-5:]}")
        splashes = [pale_share(shot) for shot in (dry, standing, max(moving, key=pale_share), still_again)]
        rings = [ring_contrast(shot) for shot in (standing, still_again)]
        print(f"pale share dry, still, moving, still again: {splashes}; wake ring contrast still, still again: "
              f"{rings}; {frame_rate:.1f} frames a second while walking on")
        # Splashes: pale discs at the player's feet while it walks through
        # the water, a little wider than the figure, none on dry ground and
        # none seconds after it stopped. A frame adds one disc at most, so a
        # client drawing a few frames a second (sanitized, on a shared core)
        # shows two or three where a fast one shows six, and one too slow to
        # overlap two shows no pale mark at all.
        if frame_rate >= SPLASH_FRAME_RATE:
            self.assertGreater(splashes[2], MOVING_SPLASH_SHARE, splashes)
        self.assertLess(splashes[2], 0.4, splashes)
        for share in (splashes[0], splashes[1], splashes[3]):
            self.assertLess(share, 0.01, splashes)
        # The wake: the water around the feet lighter than the water beyond
        # it, standing in the shallows after each walk there.
        self.assertTrue(all(water for _, water in rings), rings)
        self.assertGreater(sum(contrast for contrast, _ in rings) / len(rings), 8.0, rings)

if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
