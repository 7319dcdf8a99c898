"""The character panel and the effect icons on a real X display:
tools/run_demo.sh runs the client in a virtual X server against the
stand-in service. The service's active effects show as icons at the top of
the screen: the tinted "Strength" (red) and "Stoneskin" (the icon sheet's
own colour). A real X click on the character window's skills button opens
the panel's skills page with the specializations the service sent, a
second click on it closes the panel, and its off button brings the page
back; "Strength" runs out after its twenty seconds while "Stoneskin"
stays. Screenshots land in STATS_SHOTS
(default /tmp/stats_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 stats_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[4]
sys.path.insert(0, str(ROOT / "tests/client"))
sys.path.insert(0, str(ROOT / "tools/standin_service"))
from demo_messages import STRENGTH_SECONDS  # noqa: E402
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "STATS_ONSCREEN_CHILD"
# The effect icons' first two squares (the demo places the icons at
# (600, 8), 32 pixels each) and the character panel's page below the
# character window (the demo layout puts the panel at the screen's right
# edge, 200 pixels wide, from y 48).
STRENGTH_ICON = (600, 8)
STONESKIN_ICON = (632, 8)
ICON = 32
PAGE = (830, 112, 1018, 470)
# The character window's page buttons: skills, and the toggle of the last
# page.
SKILLS_BUTTON = (907, 76)
OFF_BUTTON = (845, 94)


def square(pixels, corner):
    x, y = corner
    return pixels[y + 4:y + ICON - 4, x + 4:x + ICON - 4].astype(np.int32)


def tinted_red(pixels, corner):
    """The square shows an icon under the effect tint: red far above blue."""
    mean = square(pixels, corner).reshape(-1, 3).mean(axis=0)
    return mean[0] - mean[2] > 60 and mean[1] < 90


def warm_icon(pixels, corner):
    """The square shows an icon of the demo's item sheet (an orange hue)."""
    mean = square(pixels, corner).reshape(-1, 3).mean(axis=0)
    return mean[0] - mean[2] > 40 and mean[1] > 60


def page(pixels):
    left, top, right, bottom = PAGE
    return pixels[top:bottom, left:right].astype(np.int16)


def changed_share(a, b):
    return float((np.abs(page(a) - page(b)).max(axis=2) > 24).mean())


def light_text_share(pixels):
    """The share of the page's pixels bright enough to be list text."""
    return float((page(pixels).min(axis=2) > 170).mean())


class StatsOnScreenTest(unittest.TestCase):
    def wait_for(self, window, shots, name, test, seconds):
        """The first screenshot within the seconds for which the test holds,
        or None."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            pixels = screenshot(window, shots / name)
            if pixels is not None and test(pixels):
                return pixels
            time.sleep(0.5)
        return None

    def click(self, window, point):
        run("xdotool", "mousemove", str(window[2] + point[0]), str(window[3] + point[1]))
        time.sleep(0.3)
        run("xdotool", "click", "1")
        time.sleep(1.5)

    def test_pages_open_and_effects_run_out(self):
        game = os.environ["GAME"]
        shots = shots_folder("STATS_SHOTS", "/tmp/stats_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, 90000)
            try:
                window = world_window(self, demo, client, 150)
                run("xdotool", "windowfocus", "--sync", window[0])
                effects = self.wait_for(window, shots, "effects.png",
                                        lambda p: tinted_red(p, STRENGTH_ICON) and warm_icon(p, STONESKIN_ICON), 30)
                self.assertIsNotNone(effects, "the two effect icons did not appear")
                shown_at = time.monotonic()

                self.click(window, SKILLS_BUTTON)
                skills = screenshot(window, shots / "skills.png")
                self.click(window, SKILLS_BUTTON)
                closed = screenshot(window, shots / "closed.png")
                self.click(window, OFF_BUTTON)
                again = screenshot(window, shots / "again.png")
                for shot in (closed, skills, again):
                    self.assertIsNotNone(shot, "the screen could not be read")

                left = STRENGTH_SECONDS + 15 - (time.monotonic() - shown_at)
                expired = self.wait_for(window, shots, "expired.png", lambda p: not tinted_red(p, STRENGTH_ICON),
                                        max(left, 1))
                gone_after = time.monotonic() - shown_at
            finally:
                output = stop_demo(client, demo, shots)

            opened = changed_share(closed, skills)
            print(f"page changed share {opened:.3f}, text share {light_text_share(skills):.4f}, "
                  f"back again {changed_share(skills, again):.3f}, strength gone after {gone_after:.1f} s")
            self.assertGreater(opened, 0.3, "a second click on the skills button did not close the panel")
            self.assertGreater(light_text_share(skills), 0.002, "the skills page shows no list text")
            self.assertLess(changed_share(skills, again), 0.1, "the toggle did not bring the skills page back")
            self.assertIsNotNone(expired, output[-2000:])
            self.assertGreater(gone_after, STRENGTH_SECONDS - 8, "Strength ran out early")
            self.assertTrue(warm_icon(expired, STONESKIN_ICON), "Stoneskin, which has no end, went out too")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
