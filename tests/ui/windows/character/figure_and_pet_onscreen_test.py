"""The player's figure on the character panel and the pet window on a real
X display: tools/run_demo.sh runs the client in a virtual X server against
the stand-in service, which makes a creature beside the player its pet
(the second target) with level 12 and full health. The pet window shows
the level and the health bar; a real X click on its close box hides it.
The I key opens the character panel's inventory page, where the player's
figure stands on the paper doll. Screenshots land in FIGURE_PET_SHOTS
(default /tmp/figure_pet_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 figure_and_pet_onscreen_test.py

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
from inventory_onscreen_test import panel_origin  # noqa: E402
from onscreen import (main_in_virtual_display, run, shot_until, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "FIGURE_PET_ONSCREEN_CHILD"
SETTLE_SECONDS = 6.0
# The demo layout's pet window (at 8, 120), its health bar's row and its
# close box.
PET_BAR = (16, 163, 142)
PET_CLOSE = (176, 129)
# The paper doll's figure cell on the panel: x from, x to, y from, y to.
DOLL = (57, 135, 68, 230)


def red_bar(pixels):
    """The pet's health bar shows: its row is strongly red."""
    x0, y, x1 = PET_BAR
    mean = pixels[y - 1:y + 2, x0:x1].reshape(-1, 3).astype(np.int32).mean(axis=0)
    return mean[0] > 150 and mean[1] < 90 and mean[2] < 90


def figure_share(pixels, origin):
    """The share of the doll cell's pixels that are the figure's warm, lit
    colours rather than the panel's dark blue."""
    x0, x1, y0, y1 = DOLL
    cell = pixels[origin[1] + y0:origin[1] + y1, origin[0] + x0:origin[0] + x1].astype(np.int32)
    warm = (cell[..., 0] > cell[..., 2] + 15) & (cell[..., 0] > 60)
    return float(warm.mean())


class FigureAndPetOnScreenTest(unittest.TestCase):
    def test_the_pet_window_and_the_players_figure_show(self):
        game = os.environ["GAME"]
        shots = shots_folder("FIGURE_PET_SHOTS", "/tmp/figure_pet_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 50000)
            try:
                window = world_window(self, demo, client, 150)
                wx, wy = window[2], window[3]
                time.sleep(SETTLE_SECONDS)
                _, health = shot_until(window, shots / "pet.png", red_bar, client)
                self.assertTrue(health, "the pet window shows no health bar")

                run("xdotool", "mousemove", str(wx + PET_CLOSE[0]), str(wy + PET_CLOSE[1]))
                time.sleep(0.3)
                run("xdotool", "click", "1")
                _, closed = shot_until(window, shots / "pet_closed.png", lambda shot: not red_bar(shot), client)
                self.assertTrue(closed, "the close box left the pet window open")

                run("xdotool", "mousemove", str(wx + window[4] // 2), str(wy + window[5] // 3))
                run("xdotool", "windowfocus", "--sync", window[0])
                run("xdotool", "key", "--delay", "150", "i")

                def doll_shown(shot):
                    origin = panel_origin(shot)
                    return origin is not None and figure_share(shot, origin) > 0.05

                opened, _ = shot_until(window, shots / "figure.png", doll_shown, client)
                self.assertIsNotNone(opened, "the screen could not be read")
                origin = panel_origin(opened)
                self.assertIsNotNone(origin, "the I key showed no character panel")
                self.assertGreater(figure_share(opened, origin), 0.05, "no figure on the paper doll")
            finally:
                stop_demo(client, demo, shots)


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
