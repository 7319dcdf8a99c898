"""The sky of the demo on a real X display through a quick day: the
stand-in service starts the day at 10:00 and runs it at 1800 game seconds
per second (a day in well under a minute, nights a quarter faster), with a
rain storm that reaches the player after the night. A shot of the window
every second shows the sky band at the top of the view: blue and bright
around noon, dark at night, light again after dawn, and greyer under the
storm than in the clear morning before it (its blue leads the red by far
less). The shots land in SKY_SHOTS
(default /tmp/sky_shots) with the sky band's mean colour in sky.json.

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 sky_onscreen_test.py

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

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "SKY_ONSCREEN_CHILD"
DAY = {"DEMO_DAY_RATE": "1800", "DEMO_DAY_START": str(10 * 3600), "DEMO_RAIN_AT": "30"}
WATCH_SECONDS = 56
SHOT_EVERY = 1.0
# The first frames after the world entry are black until the view is drawn,
# and the last ones once the client has begun to close.
DRAWN_LEVEL = 3
MIN_DRAWN_SHOTS = 12


def sky_band(pixels):
    """The top of the view above the hills, left of the interface windows
    at the right edge: the sky dome and its clouds."""
    height, width, _ = pixels.shape
    return pixels[height // 40:height // 6, width // 8:width * 5 // 8].reshape(-1, 3).astype(float)


def brightness(colour):
    return float(np.mean(colour))


def blue_lead(colour):
    """How far the blue of the colour leads its red."""
    return colour[2] - colour[0]


class SkyOnScreenTest(unittest.TestCase):
    def test_the_day_and_the_storm_colour_the_sky(self):
        game = os.environ["GAME"]
        shots = shots_folder("SKY_SHOTS", "/tmp/sky_shots")
        os.environ.update(DAY)
        samples = []
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, (WATCH_SECONDS + 20) * 1000)
            try:
                window = world_window(self, demo, client, 150)
                run("xdotool", "windowfocus", "--sync", window[0])
                start = time.monotonic()
                while time.monotonic() - start < WATCH_SECONDS and client.poll() is None:
                    at = time.monotonic() - start
                    pixels = screenshot(window, shots / f"sky_{int(at):02d}.png")
                    if pixels is not None:
                        samples.append((at, sky_band(pixels).mean(axis=0).tolist()))
                    time.sleep(max(0.0, SHOT_EVERY - (time.monotonic() - start - at)))
            finally:
                output = stop_demo(client, demo, shots)
        (shots / "sky.json").write_text(json.dumps(samples, indent=1))
        # The last shots may fall into the client's shutdown, when the window
        # is black again: only the drawn stretch between counts.
        while samples and brightness(samples[0][1]) < DRAWN_LEVEL:
            samples.pop(0)
        while samples and brightness(samples[-1][1]) < DRAWN_LEVEL:
            samples.pop()
        # A shot takes a few seconds on a busy two-core machine: a dozen drawn
        # shots still cover the noon, the night and the storm.
        self.assertGreaterEqual(len(samples), MIN_DRAWN_SHOTS, output[-2000:])
        levels = [brightness(colour) for _, colour in samples]
        # The first drawn frames may still show the client's own hour before
        # the service's time message has turned it: the day is looked for
        # from the brightest shot on.
        brightest = int(np.argmax(levels))
        darkest = brightest + int(np.argmin(levels[brightest:]))
        noon = samples[brightest][1]
        # Noon is blue and bright, the night far darker, and after the night
        # the sky grows light again.
        self.assertGreater(noon[2], noon[0], f"noon sky {noon}")
        self.assertGreater(levels[brightest] - levels[darkest], 60, f"sky levels {levels}")
        self.assertGreater(max(levels[darkest:]) - levels[darkest], 40, f"sky levels {levels}")
        # The storm greys the morning sky: under it at the end the blue
        # leads the red by far less than in the clear morning before it.
        morning = [colour for level, (_, colour) in zip(levels[darkest:], samples[darkest:])
                   if level > levels[darkest] + 30]
        self.assertGreater(len(morning), 2, f"sky levels {levels}")
        clear = max(morning, key=blue_lead)
        self.assertLess(blue_lead(morning[-1]), 0.6 * blue_lead(clear), f"clear {clear} storm {morning[-1]}")
        for name, index in (("noon", brightest), ("night", darkest)):
            shutil.copy(shots / f"sky_{int(samples[index][0]):02d}.png", shots / f"{name}.png")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=300))
