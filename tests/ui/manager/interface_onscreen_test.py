"""The in-game interface on a real X display: tools/run_demo.sh runs the
client in a virtual X server against the stand-in service. Once the world is
drawn, the windows of world entry stand where the demo's default layout puts
them; real X mouse and key events (xdotool) move the status window with
shift and the left button and drag an icon from one quick-bar slot to
another; when its window is then closed as a window manager closes it, the
client ends and the character's layout file holds the new places. Screenshots land in INTERFACE_SHOTS (default /tmp/interface_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 interface_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import configparser
import os
import pathlib
import shutil
import signal
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
import onscreen as screen  # noqa: E402
import x_display  # noqa: E402

CHILD = "INTERFACE_ONSCREEN_CHILD"
SETTLE_SECONDS = 4.0
# The panel frame's middle colour and the quick bar's colours (the content
# pipeline's "frames" sheet and the quick bar's own drawing).
FRAME = (40, 50, 70)
HANDLE = (150, 140, 120)
EMPTY_SLOT = (20, 20, 24)
# Places of the demo's default layout (default1024.ini).
SUMMARY = (8, 8, 220, 96)
CHAT = (8, 604)
QUICKBAR = (530, 724)
SLOT = 34
HANDLE_WIDTH = 8
# The block of end buttons between the handle and the slots.
BUTTONS_WIDTH = 32


def near(pixels, x, y, colour, tolerance=12):
    return all(abs(int(pixels[y, x, i]) - colour[i]) <= tolerance for i in range(3))


def slot_centre(slot):
    return QUICKBAR[0] + HANDLE_WIDTH + BUTTONS_WIDTH + SLOT * slot + SLOT // 2, QUICKBAR[1] + 18


def greenish(pixels, x, y):
    r, g, b = (int(v) for v in pixels[y, x])
    return g > r + 30 and g > b + 30


class InterfaceOnScreenTest(unittest.TestCase):
    def test_windows_move_icons_drag_and_the_layout_stays(self):
        game = os.environ["GAME"]
        shots = pathlib.Path(os.environ.get("INTERFACE_SHOTS", "/tmp/interface_shots"))
        shots.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            port = 20000 + (os.getpid() * 11) % 20000
            client = screen.start_demo(game, demo, port, int(os.environ.get("GAME_AUTO_CLOSE_MS", "120000")),
                                       DEMO_SECONDS=150)
            try:
                deadline = time.monotonic() + 180
                debug = screen.first_file(demo, "debug.log", deadline)
                self.assertIsNotNone(debug, "the client wrote no debug log")
                self.assertTrue(screen.wait_for_text(debug, "Wld World Initialized.", deadline, client),
                                "the world was not entered")
                window = screen.visible_window(deadline)
                self.assertIsNotNone(window, "no window on the display")
                time.sleep(SETTLE_SECONDS)
                left, top = window[2], window[3]

                def at(x, y):
                    return str(left + x), str(top + y)

                def shown(predicate, name):
                    """Shoots the screen until predicate(shot) holds or half a
                    minute has passed (a loaded machine draws the result of
                    the mouse's events some frames later); the last shot."""
                    deadline = time.monotonic() + 30
                    while True:
                        shot = screen.screenshot(window, shots / name)
                        self.assertIsNotNone(shot, "the screen could not be read")
                        if predicate(shot) or time.monotonic() > deadline:
                            return shot
                        time.sleep(0.5)

                sx, sy, sw, sh = SUMMARY
                # A loaded machine may still show the loading screen: look
                # again until the first world frame with its windows is up.
                entry = shown(lambda shot: near(shot, sx + sw - 12, sy + sh - 8, FRAME), "entry.png")
                self.assertTrue(near(entry, sx + sw - 12, sy + sh - 8, FRAME), "no status window at its place")
                self.assertTrue(near(entry, CHAT[0] + 500, CHAT[1] + 10, FRAME), "no chat window at its place")
                self.assertTrue(near(entry, QUICKBAR[0] + 4, QUICKBAR[1] + 18, HANDLE), "no quick bar at its place")
                self.assertTrue(greenish(entry, *slot_centre(0)), "slot 0 shows no icon")
                self.assertTrue(near(entry, *slot_centre(8), EMPTY_SLOT), "slot 8 is not empty")

                # Shift and the left button move the status window by (250, 240).
                screen.run("xdotool", "mousemove", *at(sx + sw - 12, sy + sh - 8))
                screen.run("xdotool", "keydown", "shift")
                screen.run("xdotool", "mousedown", "1")
                for step in range(1, 11):
                    screen.run("xdotool", "mousemove", *at(sx + sw - 12 + 25 * step, sy + sh - 8 + 24 * step))
                    time.sleep(0.05)
                screen.run("xdotool", "mouseup", "1")
                screen.run("xdotool", "keyup", "shift")
                moved = shown(lambda shot: near(shot, sx + sw - 12 + 250, sy + sh - 8 + 240, FRAME), "moved.png")
                self.assertTrue(near(moved, sx + sw - 12 + 250, sy + sh - 8 + 240, FRAME),
                                "the status window did not follow the mouse")

                # An icon goes from slot 0 to slot 8 of the quick bar.
                screen.run("xdotool", "mousemove", *at(*slot_centre(0)))
                screen.run("xdotool", "mousedown", "1")
                for step in range(1, 9):
                    x, y = slot_centre(step)
                    screen.run("xdotool", "mousemove", *at(x, y))
                    time.sleep(0.05)
                screen.run("xdotool", "mouseup", "1")
                # The pointer goes aside, so that an icon still dragged along
                # with it does not show on slot 8.
                screen.run("xdotool", "mousemove", *at(QUICKBAR[0] - 100, QUICKBAR[1] - 200))

                def dropped(shot):
                    return greenish(shot, *slot_centre(8)) and near(shot, *slot_centre(0), EMPTY_SLOT)
                dragged = shown(dropped, "dragged.png")
                self.assertTrue(greenish(dragged, *slot_centre(8)), "slot 8 did not receive the icon")
                self.assertTrue(near(dragged, *slot_centre(0), EMPTY_SLOT), "slot 0 kept the icon")
                self.assertTrue(x_display.close_window(window), "the display could not be opened")
                self.assertLess(client.wait(timeout=180), 2, "the client did not end when its window was closed")
            finally:
                if client.poll() is None:
                    os.killpg(client.pid, signal.SIGTERM)
                output = client.communicate(timeout=60)[0]
                for log in [*demo.rglob("debug.log"), *demo.rglob("ui.log")]:
                    shutil.copy(log, shots / log.name)

            layouts = [path for path in (demo / "appdata").rglob("*.ini") if "-" in path.name]
            self.assertEqual(len(layouts), 1, output)
            layout = configparser.ConfigParser(inline_comment_prefixes=(";",), interpolation=None)
            layout.read(layouts[0], encoding="latin-1")
            self.assertEqual(layout["Panels"]["CharInfo"].split(",")[:2], [str(sx + 250), str(sy + 240)])
            self.assertEqual(layout["Quickbar"]["Hotkey_8"], "37,1,,-1")
            self.assertNotIn("Hotkey_0", layout["Quickbar"])


if __name__ == "__main__":
    sys.exit(screen.main_in_virtual_display(__file__, CHILD, timeout=300))
