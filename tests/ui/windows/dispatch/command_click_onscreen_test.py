"""The interface's events on a real X display: the demo runs in a virtual X
server against the stand-in service; once the world is drawn, the command
window's Sprint button is clicked with real X mouse events. The event the
button posts is drained by the interface's event dispatch and reaches the
service as the text command "&sprint". Screenshots land in COMMAND_SHOTS
(default /tmp/command_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 command_click_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[4]
sys.path.insert(0, str(ROOT / "tests" / "client"))
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      start_demo, stop_demo, text_commands, world_window)

CHILD = "COMMAND_CLICK_ONSCREEN_CHILD"
# The Sprint button of the demo's command window (layout "CommandWindow"
# at 828, 560), in window coordinates.
SPRINT_BUTTON = (875, 591)
SETTLE_SECONDS = 4.0



class CommandClickOnScreenTest(unittest.TestCase):
    def test_a_clicked_command_button_reaches_the_service(self):
        game = os.environ["GAME"]
        shots = shots_folder("COMMAND_SHOTS", "/tmp/command_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 13) % 20000, 30000)
            try:
                window = world_window(self, demo, client, 120)
                time.sleep(SETTLE_SECONDS)
                x, y = window[2] + SPRINT_BUTTON[0], window[3] + SPRINT_BUTTON[1]
                self.assertIsNotNone(screenshot(window, shots / "before.png"), "the screen could not be read")
                run("xdotool", "mousemove", str(x), str(y))
                time.sleep(0.5)
                run("xdotool", "mousedown", "1")
                time.sleep(0.2)
                run("xdotool", "mouseup", "1")
                time.sleep(3.0)
                self.assertIsNotNone(screenshot(window, shots / "after.png"), "the screen could not be read")
            finally:
                output = stop_demo(client, demo, shots)
            self.assertIn("&sprint", text_commands(shots / "service.log"), output[-2000:])


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
