"""A player's whole path on a real X display: tools/run_demo.sh runs the
client at its login screen in a virtual X server against the stand-in
service, and real X key and mouse events (xdotool) play it as a player
does. Each step is checked on the screen and in the service's log.

- A wrong password: the refusal's reason shows on the log-in screen above
  "Hit ESC to exit game.", and Escape ends the client.
- A new start with the right password: the realm, a character created in an
  empty slot, the first character played into the world.
- The character panel opened and closed by the I key and by clicks on the
  character window's Inv button and close box; the map opened by the M key.
- The first backpack item dragged onto an empty quick-bar slot, dropped
  where the button is released.
- A chat line and "/who", which the stand-in answers in the chat window.
- The sit key, on which the stand-in changes the zone into the cold upland:
  the open inventory shows the backpack again and the open map the upland;
  the M key closes the map and opens it again.
- The window resized to 800 x 600: a click on the map's close box, where the
  stretched picture shows it, closes the map.
- The desktop's close request: the client ends with status 0 and the
  character's interface layout is saved.

Screenshots and logs land in PLAYER_PATH_SHOTS (default
/tmp/player_path_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 player_path_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/client"))
sys.path.insert(0, str(ROOT / "tests/ui/windows/character"))
import x_display  # noqa: E402
from figure_and_pet_onscreen_test import figure_share, red_bar  # noqa: E402
from inventory_onscreen_test import changed, empty_quickbar_slot, panel_origin  # noqa: E402
from onscreen import (SCREEN, main_in_virtual_display, near, run, screenshot, shots_folder,  # noqa: E402
                      text_commands, visible_window, wait_for_count, wait_until)
from pregame_session import Session, events, frames, text_in  # noqa: E402
from zone_change_onscreen_test import text_share  # noqa: E402

CHILD = "PLAYER_PATH_ONSCREEN_CHILD"
WORLD_ENTERED = "Wld World Initialized."
REALM_QUESTION = 252
# The stand-in changes the zone once the client sends the sit key's request.
SIT_REQUEST = 199
# The longest one step may take to show on a loaded two-core machine.
STEP_SECONDS = 30
# A world entry, which builds the zone, takes longer there.
ENTRY_SECONDS = 150
# The log-in screen's loading text: the rows and columns where the lines
# added to it show (the last at the bottom).
LOADING_TEXT = np.s_[560:760, 20:520]
# The demo layout's character window (at 828, 48): its Inv button and its
# close box.
INV_BUTTON = (828 + 35 + 14, 48 + 20 + 8)
CHARACTER_CLOSE = (1004, 57)
# The map window where a new layout puts it (100, 100): points of its frame,
# its picture and its close box.
MAP_FRAME = ((300, 108), (104, 300), (200, 480))
MAP_PICTURE = np.s_[170:405, 130:370]
MAP_CLOSE = (388, 109)
FRAME = (40, 50, 70)
# The chat window (layout "ChatWindow" at 8, 604, 16 by 5 units of 32).
CHAT = (8, 604, 512, 160)
TYPED = ("Hello, there!", "&s Hello, there!")
WHO = ("/who", "&who")
RESIZED = (800, 600)
# The interface's layout of the played character ("<name>-<realm>.ini"),
# saved when the world ends.
LAYOUT_FILES = "*-*.ini"


def light_pixels(pixels):
    """How many pixels of the loading text are light letters."""
    return int((pixels[LOADING_TEXT].min(axis=2) > 150).sum())


def scaled(point, scale):
    return round(point[0] * scale), round(point[1] * scale)


def world_shown(pixels, scale=1.0):
    """Whether the world's interface shows, at the scale of a resized
    window: the chat window's frame at its place (an error screen has
    none)."""
    return near(pixels, scaled((CHAT[0] + 500, CHAT[1] + 10), scale), FRAME, 6)


def panel_closed(pixels):
    return world_shown(pixels) and panel_origin(pixels) is None


def map_shown(pixels, scale=1.0):
    """Whether the map window stands at its place: its frame's colour at
    each of the frame's points."""
    return all(near(pixels, scaled(point, scale), FRAME, 6) for point in MAP_FRAME)


def map_kind(pixels):
    """What the map's picture shows: "vale" for the green demo vale, "upland"
    for the grey and brown heights, None for an empty or flat picture."""
    picture = pixels[MAP_PICTURE].reshape(-1, 3).astype(float)
    if picture.std(axis=0).max() < 8:
        return None
    red, green, _ = picture.mean(axis=0)
    if green > red + 10:
        return "vale"
    return "upland" if red > green else None


def region_changed(before, after, box, threshold=0.02):
    x, y, width, height = box
    return changed(before, after, (x, y, x + width, y + height)) > threshold


class PlayerPath:
    """The world part of the path on one running Session: its steps shoot
    the screen after each action and wait for what it shows."""

    def __init__(self, test, session):
        self.test, self.session = test, session
        self.window = visible_window(time.monotonic() + 10)
        test.assertIsNotNone(self.window, "no window on the display")

    def shot(self, name):
        pixels = screenshot(self.window, self.session.shots / name)
        self.test.assertIsNotNone(pixels, "the screen could not be read")
        return pixels

    def until(self, predicate, name, what, seconds=STEP_SECONDS):
        """Shoots the screen until predicate(shot) holds; the last shot, kept
        under the name. The test fails with what when it never held."""
        shots = []

        def holds():
            shots[:] = [self.shot(name)]
            return predicate(shots[0])
        self.test.assertTrue(wait_until(holds, seconds, self.session.client, pause=0.5), what)
        return shots[0]

    def press(self, key):
        """A key held down briefly, as a player taps it."""
        run("xdotool", "keydown", key)
        time.sleep(0.15)
        run("xdotool", "keyup", key)

    def click(self, point):
        self.session.click(point, pause=0.1)
        self.aside()

    def aside(self):
        """The pointer moved off the windows, over the sky."""
        self.session.move((520, 150))

    def enter_line(self, text):
        self.press("Return")
        time.sleep(0.5)
        run("xdotool", "type", "--delay", "80", text)
        time.sleep(0.3)
        self.press("Return")

    def wait_for_commands(self, *wanted):
        service_log = self.session.service_log
        self.test.assertTrue(
            wait_until(lambda: all(command in text_commands(service_log) for command in wanted), STEP_SECONDS,
                       self.session.client), f"the service did not receive {wanted}")

    def world(self):
        """The world drawn with the service's first messages: the pet
        window's health bar shows."""
        self.aside()
        return self.until(red_bar, "world.png", "the world's windows did not show", ENTRY_SECONDS)

    def panel_by_key_and_mouse(self):
        self.press("i")
        self.until(lambda shot: panel_origin(shot) is not None, "panel_key.png", "the I key opened no panel")
        self.press("i")
        self.until(panel_closed, "panel_key_closed.png", "the I key left the panel")
        self.click(INV_BUTTON)
        self.until(lambda shot: panel_origin(shot) is not None, "panel_click.png", "the Inv button opened no panel")
        self.click(CHARACTER_CLOSE)
        self.until(panel_closed, "panel_click_closed.png", "the close box left the panel")

    def drag_to_quick_bar(self):
        """Drags the first backpack row onto an empty quick-bar slot and
        releases it there."""
        self.press("i")
        opened = self.until(lambda shot: panel_origin(shot) is not None and text_share(shot, panel_origin(shot)) > 0.01,
                            "inventory.png", "the I key showed no backpack")
        origin = panel_origin(opened)
        slot = empty_quickbar_slot(opened)
        self.test.assertIsNotNone(slot, "no empty quick-bar slot")
        row = (origin[0] + 20, origin[1] + 286)
        self.session.move(row)
        time.sleep(0.3)
        run("xdotool", "mousedown", "1")
        for step in range(1, 9):
            self.session.move((row[0] + (slot[0] - row[0]) * step // 8, row[1] + (slot[1] - row[1]) * step // 8))
            time.sleep(0.05)
        time.sleep(0.3)
        run("xdotool", "mouseup", "1")
        time.sleep(0.3)
        self.aside()
        cell = (slot[0] - 12, slot[1] - 12, slot[0] + 12, slot[1] + 12)
        self.until(lambda shot: changed(opened, shot, cell) > 0.5, "dropped.png",
                   "the quick-bar slot did not take the item on release")

    def open_map(self, kind, name):
        self.press("m")
        return self.until(lambda shot: map_shown(shot) and map_kind(shot) == kind, name,
                          f"the M key showed no map of the {kind}")

    def chat(self):
        before = self.shot("chat_before.png")
        self.enter_line(TYPED[0])
        self.wait_for_commands(TYPED[1])
        self.enter_line(WHO[0])
        self.wait_for_commands(WHO[1])
        self.until(lambda shot: region_changed(before, shot, CHAT), "chat.png", "the chat window showed no answer")

    def zone_change(self):
        """The sit key; the stand-in changes the zone into the upland. The
        open inventory and map show the upland's character and map."""
        self.press("x")
        self.test.assertTrue(wait_for_count(self.session.debug, WORLD_ENTERED, 2, time.monotonic() + ENTRY_SECONDS,
                                            self.session.client), "the zone change did not come")

        def refreshed(shot):
            origin = panel_origin(shot)
            return (origin is not None and text_share(shot, origin) > 0.01 and figure_share(shot, origin) > 0.05
                    and map_shown(shot) and map_kind(shot) == "upland")
        self.until(refreshed, "zone_changed.png", "the open windows did not show the upland's", ENTRY_SECONDS)

    def map_again(self):
        """The M key closes the map and opens it again."""
        self.press("m")
        self.until(lambda shot: world_shown(shot) and not map_shown(shot), "map_closed.png",
                   "the first M after the zone change left the map")
        self.open_map("upland", "map_again.png")

    def resized_click(self):
        """The window at 800 x 600: the map's close box, clicked where the
        stretched picture shows it, closes the map."""
        run("xdotool", "windowsize", "--sync", self.window[0], str(RESIZED[0]), str(RESIZED[1]))
        self.window = visible_window(time.monotonic() + 10)
        scale = RESIZED[0] / SCREEN[0]
        self.until(lambda shot: shot.shape[:2] == (RESIZED[1], RESIZED[0]) and world_shown(shot, scale)
                   and map_shown(shot, scale), "resized.png", "the resized window did not show the stretched picture")
        self.click(scaled(MAP_CLOSE, scale))
        self.until(lambda shot: world_shown(shot, scale) and not map_shown(shot, scale), "resized_closed.png",
                   "the click on the map's close box missed")


def ended(client, seconds):
    """Whether the demo ended within the seconds."""
    try:
        client.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return False
    return True


def layout_saved(demo):
    return any((demo / "appdata").rglob(LAYOUT_FILES))


def client_status(output):
    found = re.search(r"The client ended with status (\d+)", output)
    return int(found.group(1)) if found else None


class PlayerPathOnScreenTest(unittest.TestCase):
    def setUp(self):
        self.shots = shots_folder("PLAYER_PATH_SHOTS", "/tmp/player_path_shots")

    def test_1_a_wrong_password_shows_the_reason_and_escape_ends_the_client(self):
        shots = self.shots / "refused"
        shots.mkdir(exist_ok=True)
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, shots, folder)
            try:
                # The loading text shows the version; the reason and "Hit ESC
                # to exit game." add about twice its letters.
                before = light_pixels(session.shot("login.png"))
                session.log_in("wrong")
                session.wait(lambda: events(session.service_log, "login"), "no log-in arrived")
                session.wait(lambda: text_in(session.debug, "Hit ESC to exit game."), "no error screen")
                session.wait(lambda: light_pixels(session.shot("refused.png")) > 2.5 * before > 0,
                             "the reason and the line after it did not show")
                session.keys("Escape")
                self.assertTrue(ended(session.client, STEP_SECONDS), "Escape did not end the client")
            finally:
                session.close()
            self.assertTrue(text_in(session.debug, "Your Password is Incorrect!"))
            self.assertEqual([record["accepted"] for record in events(session.service_log, "login")], [False])
            self.assertFalse(frames(session.service_log, REALM_QUESTION), "the refused client went on")

    def test_2_the_path_from_the_log_in_to_the_close_request(self):
        shots = self.shots / "path"
        shots.mkdir(exist_ok=True)
        started = time.monotonic()
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, shots, folder, seconds=600, auto_close_ms=900000, DEMO_SECONDS=2,
                              DEMO_ZONE_BOUNCE=1, DEMO_ZONE_BOUNCE_CUE=SIT_REQUEST)
            demo = session.demo
            try:
                session.log_in("demo")
                session.pick_realm()
                session.create_character()
                session.select_slot(0)
                session.press_play()
                session.wait(lambda: text_in(session.debug, WORLD_ENTERED), "the world was not entered",
                             ENTRY_SECONDS)
                path = PlayerPath(self, session)
                path.world()
                path.panel_by_key_and_mouse()
                path.drag_to_quick_bar()
                path.open_map("vale", "map.png")
                path.chat()
                path.zone_change()
                path.map_again()
                path.resized_click()
                for layout in (demo / "appdata").rglob(LAYOUT_FILES):
                    layout.unlink()
                self.assertTrue(x_display.close_window(path.window), "the display could not be opened")
                self.assertTrue(ended(session.client, 120), "the close request did not end the client")
            finally:
                output = session.close()
            saved = layout_saved(demo)
        print(f"the path took {time.monotonic() - started:.0f} s")
        self.assertEqual(client_status(output), 0, output[-3000:])
        self.assertTrue(saved, "the layout was not saved")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=600))
