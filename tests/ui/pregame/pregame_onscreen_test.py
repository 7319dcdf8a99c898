"""The pre-game screens on a real X display: tools/run_demo.sh runs the
client at its login screen (DEMO_LOGIN_SCREEN=1) in a virtual X server
against the stand-in service, and real X key and mouse events drive it.

- The first run types the account and password, picks the first realm,
  selects the first character, shows an option's help in the options
  window and enters the world through the loading screen.
- The second run creates a character in the first empty slot (random name,
  the 30 points spent, the name checked by the service) and deletes it again
  (typing YES).
- The third run types a wrong password: the refusal is shown; a fourth
  ends the refusal's wait with a click instead of Escape.
- A fifth resizes the window at the character selection and presses Play
  where the stretched picture shows it.

Each screen is shot (PREGAME_SHOTS, default /tmp/pregame_shots) and checked
to show a picture; the service's log tells what the client sent.

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 pregame_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
import x_display  # noqa: E402

CHILD = "PREGAME_ONSCREEN_CHILD"
SKIPPED = 77
SCREEN = (1024, 768)
# The size a test resizes the client's window to.
RESIZED = (800, 600)
# Where the screens' controls are (the demo's pre-game templates).
REALM_RURORO = (130, 148)
SLOT_FRAME_X = 776
SLOT_FRAME_Y = 68
SLOT_STEP = 56
PLAY = (760, 648)
DELETE = (860, 648)
DELETE_CONFIRM = (457, 416)
RANDOM_NAME = (64, 558)
PLUS_X = 220
STAT_Y = (286, 310, 334, 358, 382, 406, 430, 454)
CONTINUE = (256, 688)
OK_BUTTON = (511, 406)
APPEARANCE_CONTINUE = (947, 714)
# A point on the selection panel between the slots and its buttons.
AWAY_FROM_CONTROLS = (850, 615)
OPTIONS = (30, 705)
# The options window's keyboard link and the rows and columns of its
# description, where the help of the control under the pointer shows.
KEYBOARD_LINK = (517, 154)
DESCRIPTION = np.s_[425:470, 505:880]
# The rows and columns the options window covers.
OPTIONS_WINDOW = np.s_[150:600, 150:850]
UNSELECTED_SLOT_FRAME = np.array([70.0, 60.0, 45.0])
# The rows and columns of the deletion's confirmation window.
CONFIRMATION = np.s_[310:420, 395:620]
# The rows and columns of the creation screen's race, class and stats panel.
CREATION_PANEL = np.s_[40:720, 10:310]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=30)


def first_file(folder, name, deadline):
    while time.monotonic() < deadline:
        found = list(folder.rglob(name))
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def wait_for(predicate, deadline, client):
    while time.monotonic() < deadline and client.poll() is None:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def text_in(path, text):
    return path.exists() and text in path.read_text(encoding="latin-1")


def frames(service_log, code):
    """The payloads of the client frames of a code the service received."""
    found = []
    if not service_log.exists():
        return found
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == code:
            found.append(bytes.fromhex(record["payload"]))
    return found


def client_frame_count(service_log):
    """How many frames the service has received from the client."""
    if not service_log.exists():
        return 0
    return sum(1 for line in service_log.read_text().splitlines() if json.loads(line).get("transport") == "tcp")


def events(service_log, name):
    if not service_log.exists():
        return []
    return [record for record in map(json.loads, service_log.read_text().splitlines()) if record.get("event") == name]


def visible_window(deadline):
    while time.monotonic() < deadline:
        listed = run("xdotool", "search", "--onlyvisible", "--name", ".")
        best = None
        for window in listed.stdout.split():
            values = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell",
                                                                 window).stdout.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            size = int(values["WIDTH"]) * int(values["HEIGHT"])
            if best is None or size > best[1]:
                best = (window, size, int(values["X"]), int(values["Y"]))
        if best is not None and best[1] > 100 * 100:
            return best
        time.sleep(0.2)
    return None


def screenshot(path):
    pixels = x_display.grab(0, 0, SCREEN[0], SCREEN[1])
    if pixels is not None:
        x_display.write_png(path, pixels)
    return pixels


class Session:
    """One run of the demo at its login screen."""

    def __init__(self, test, shots, folder):
        self.test = test
        self.shots = shots
        self.demo = pathlib.Path(folder)
        game = os.environ["GAME"]
        port = 20000 + (os.getpid() * 7 + int(time.monotonic() * 10) % 1000) % 20000
        env = dict(os.environ, DEMO_LOGIN_SCREEN="1", DEMO_SECONDS="20", DEMO_TCP_PORT=str(port),
                   DEMO_UDP_PORT=str(port + 1), GAME_AUTO_CLOSE_MS="120000",
                   CONTENT_TOOLS=os.environ.get("CONTENT_TOOLS", str(pathlib.Path(game).parent.parent / "tools")))
        env.pop("SDL_VIDEODRIVER", None)
        self.client = subprocess.Popen(["bash", str(ROOT / "tools/run_demo.sh"), game, str(self.demo)], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                       start_new_session=True)
        self.deadline = time.monotonic() + 240
        self.service_log = self.demo / "service.log"
        debug = first_file(self.demo, "debug.log", self.deadline)
        test.assertIsNotNone(debug, "the client wrote no debug log")
        self.debug = debug
        test.assertTrue(wait_for(lambda: text_in(debug, "Tiles and Overlays Loaded."), self.deadline, self.client),
                        "the client did not start")
        window = visible_window(self.deadline)
        test.assertIsNotNone(window, "no window on the display")
        self.origin = (window[2], window[3])
        self.window = window[0]
        run("xdotool", "windowfocus", "--sync", window[0])
        time.sleep(3.0)

    def click(self, point, pause=0.25):
        self.move(point)
        time.sleep(0.05)
        run("xdotool", "click", "1")
        time.sleep(pause)

    def move(self, point):
        run("xdotool", "mousemove", str(self.origin[0] + point[0]), str(self.origin[1] + point[1]))

    def keys(self, *names):
        for name in names:
            run("xdotool", "key", name)
            time.sleep(0.05)

    def type(self, text):
        run("xdotool", "type", "--delay", "60", text)
        time.sleep(0.2)

    def shot(self, name):
        pixels = screenshot(self.shots / name)
        self.test.assertIsNotNone(pixels, "the screen could not be read")
        self.test.assertGreater(float(pixels.std()), 8.0, f"{name} shows no picture")
        return pixels

    def wait_for_panel(self, before, what, seconds=60):
        """Waits until the creation screen's left panel covers what `before`
        showed there, then lets the screen settle."""
        def changed():
            pixels = screenshot(self.shots / "waiting.png")
            if pixels is None:
                return False
            difference = np.abs(pixels.astype(np.int16) - before)[CREATION_PANEL]
            return float(difference.mean()) > 15.0
        self.wait(changed, what, seconds)
        time.sleep(1.5)

    def wait(self, predicate, what, seconds=30):
        self.test.assertTrue(wait_for(predicate, min(self.deadline, time.monotonic() + seconds), self.client), what)

    def log_in(self, password):
        # The account field shows the saved account: clear it and type it.
        self.keys(*(["BackSpace"] * 6))
        self.type("demo")
        self.keys("Tab")
        self.type(password)
        self.shot("login_typed.png")
        self.keys("Return")

    def pick_realm(self):
        self.wait(lambda: len(frames(self.service_log, 252)) >= 1, "no realm question was sent")
        time.sleep(2.0)
        self.shot("realm.png")
        self.click(REALM_RURORO)
        self.wait(lambda: len(frames(self.service_log, 252)) >= 2, "no slot list was asked for")
        time.sleep(3.0)

    def press_play(self):
        """Presses Play until the client tells the service something: a
        loaded machine may take the press before the button has seen the
        pointer arrive."""
        before = client_frame_count(self.service_log)
        for _ in range(3):
            self.click(PLAY, pause=0.5)
            if wait_for(lambda: client_frame_count(self.service_log) > before, time.monotonic() + 15.0, self.client):
                return
        self.test.fail("Play sent nothing to the service")

    def confirmation_shown(self, before):
        pixels = screenshot(self.shots / "waiting.png")
        if pixels is None:
            return False
        difference = np.abs(pixels.astype(np.int16) - before)[CONFIRMATION]
        return float(difference.mean()) > 15.0

    def changed_from(self, before, region):
        pixels = screenshot(self.shots / "waiting.png")
        if pixels is None:
            return False
        return float(np.abs(pixels.astype(np.int16) - before)[region].mean()) > 15.0

    def text_appeared(self, before, region):
        """Whether a line of text appeared: many pixels of the region turned
        far from what they were."""
        pixels = screenshot(self.shots / "waiting.png")
        if pixels is None:
            return False
        difference = np.abs(pixels.astype(np.int16) - before)[region].sum(axis=2)
        return int((difference > 90).sum()) > 150

    def show_option_help(self):
        """Opens the options window (again while it does not show: a loaded
        machine may take the press before the button has seen the pointer),
        hovers over the keyboard link until its help shows in the
        description, and closes the window with Escape."""
        closed = screenshot(self.shots / "waiting.png").astype(np.int16)
        for _ in range(3):
            self.click(OPTIONS, pause=0.5)
            if wait_for(lambda: self.changed_from(closed, OPTIONS_WINDOW), time.monotonic() + 8.0, self.client):
                break
        time.sleep(1.0)
        opened = screenshot(self.shots / "waiting.png").astype(np.int16)
        for step in range(4):
            self.move((KEYBOARD_LINK[0] + step, KEYBOARD_LINK[1]))
            if wait_for(lambda: self.text_appeared(opened, DESCRIPTION), time.monotonic() + 3.0, self.client):
                break
        self.shot("options_help.png")
        shown = self.text_appeared(opened, DESCRIPTION)
        self.keys("Escape")
        self.wait(lambda: not self.changed_from(closed, OPTIONS_WINDOW), "the options window did not close", 15)
        self.test.assertTrue(shown, "the keyboard link's help did not show")

    def delete_slot(self, index):
        """Selects the slot, presses Delete until the confirmation shows,
        types YES and confirms, again while nothing was sent: a loaded
        machine may take a press before the screen shows what it acts on."""
        self.select_slot(index)
        before = screenshot(self.shots / "waiting.png").astype(np.int16)
        for _ in range(3):
            self.click(DELETE, pause=0.5)
            if wait_for(lambda: self.confirmation_shown(before), time.monotonic() + 10.0, self.client):
                break
        time.sleep(1.0)
        self.type("yes")
        self.shot("delete_confirm.png")
        for _ in range(3):
            self.click(DELETE_CONFIRM)
            if wait_for(lambda: frames(self.service_log, 192), time.monotonic() + 8.0, self.client):
                return
        self.test.fail("the deletion was not sent")

    def slot(self, index):
        return SLOT_FRAME_X, SLOT_FRAME_Y + index * SLOT_STEP

    def slot_selected(self, index):
        pixels = screenshot(self.shots / "waiting.png")
        if pixels is None:
            return False
        x, y = self.slot(index)
        frame = pixels[y - 6:y + 8, x - 30:x + 34].reshape(-1, 3).mean(axis=0)
        # The selected slot's frame is pressed: its brown differs from the
        # others'.
        return float(np.abs(frame - UNSELECTED_SLOT_FRAME).mean()) > 12.0

    def select_slot(self, index):
        """Clicks a character slot until its frame shows it selected: a loaded
        machine may still be building the selection screen when the slot
        list has been asked for, and a click before it is up is lost."""
        for _ in range(6):
            self.click(self.slot(index))
            # The pointer's hover colour would hide the pressed frame.
            self.move(AWAY_FROM_CONTROLS)
            if wait_for(lambda: self.slot_selected(index), time.monotonic() + 5.0, self.client):
                return
        self.test.fail(f"slot {index} could not be selected")

    def close(self):
        if self.client.poll() is None:
            os.killpg(self.client.pid, signal.SIGTERM)
        output = self.client.communicate(timeout=60)[0]
        for log in [self.service_log, *self.demo.rglob("debug.log")]:
            if log.exists():
                shutil.copy(log, self.shots / (self.shots.name + "_" + log.name))
        critical = list(self.demo.rglob("critical.log"))
        self.critical = critical[0].read_text(encoding="latin-1") if critical else ""
        return output

    def assert_no_file_missed(self):
        """The installation holds every file the screens asked for."""
        self.test.assertEqual(self.critical, "", "the client missed files of the installation")


class PregameOnScreenTest(unittest.TestCase):
    def setUp(self):
        self.shots = pathlib.Path(os.environ.get("PREGAME_SHOTS", "/tmp/pregame_shots"))
        self.shots.mkdir(parents=True, exist_ok=True)

    def test_log_in_pick_a_realm_select_and_enter_the_world(self):
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, self.shots, folder)
            try:
                session.shot("login.png")
                session.log_in("demo")
                session.pick_realm()
                session.shot("selection.png")
                session.select_slot(0)
                session.show_option_help()
                session.press_play()
                session.wait(lambda: text_in(session.debug, "Loading Grid"), "no zone was loaded")
                session.shot("loading.png")
                session.wait(lambda: text_in(session.debug, "Wld World Initialized."), "the world was not entered",
                             90)
                time.sleep(3.0)
                session.shot("world.png")
            finally:
                session.close()
            session.assert_no_file_missed()
            login = events(session.service_log, "login")
            self.assertEqual([record["accepted"] for record in login], [True])
            realm_requests = [payload[:24].split(b"\0")[0] for payload in frames(session.service_log, 252)]
            self.assertEqual(realm_requests[:2], [b"demo-X", b"demo-S"])
            self.assertTrue(frames(session.service_log, 212), "the world entry was not reported")

    def test_create_a_character_and_delete_it(self):
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, self.shots, folder)
            try:
                session.log_in("demo")
                session.pick_realm()
                session.select_slot(2)
                selection = session.shot("empty_slot.png")
                session.press_play()
                # A loaded machine takes seconds to build the creation scene:
                # clicks before it is up would reach the selection screen.
                session.wait_for_panel(selection, "the creation screen did not open")
                self.assertFalse(text_in(session.debug, "Loading Grid"), "Play entered the world, not the creation")
                session.shot("creation.png")
                session.click(RANDOM_NAME)
                for stat in (4, 5, 6):
                    for _ in range(10):
                        session.click((PLUS_X, STAT_Y[stat]), pause=0.12)
                for attempt in range(12):
                    session.click(CONTINUE, pause=1.5)
                    if frames(session.service_log, 203):
                        break
                    # A popup says what is missing: close it, draw a name
                    # again and add a point, to a new stat each time.
                    session.click(OK_BUTTON)
                    session.click(RANDOM_NAME)
                    session.click((PLUS_X, STAT_Y[attempt % len(STAT_Y)]))
                session.wait(lambda: frames(session.service_log, 203) and frames(session.service_log, 194),
                             "the name was not checked")
                time.sleep(2.0)
                session.shot("appearance.png")
                session.click(APPEARANCE_CONTINUE, pause=1.0)
                session.wait(lambda: frames(session.service_log, 205) and frames(session.service_log, 255),
                             "the character was not created")
                time.sleep(3.0)
                session.shot("created.png")
                session.delete_slot(2)
                time.sleep(2.0)
                session.shot("deleted.png")
            finally:
                session.close()
            session.assert_no_file_missed()
            created = frames(session.service_log, 205)[0][:24].split(b"\0")[0]
            self.assertGreater(len(created), 3)
            deleted = frames(session.service_log, 192)[0][:24].split(b"\0")[0]
            self.assertEqual(deleted, created)
            lists = frames(session.service_log, 255)
            operations = [int.from_bytes(payload[24 + 43:24 + 47], "big") for payload in lists]
            self.assertIn(0x23456789, operations)
            self.assertIn(0x12345678, operations)

    def test_a_resized_window_takes_clicks_where_it_shows_the_buttons(self):
        """The picture is stretched over a resized window: Play is pressed
        where the stretched picture shows it (the unscaled point lies left
        of the selection panel)."""
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, self.shots, folder)
            try:
                session.log_in("demo")
                session.pick_realm()
                session.select_slot(0)
                run("xdotool", "windowsize", "--sync", session.window, str(RESIZED[0]), str(RESIZED[1]))
                time.sleep(2.0)
                session.shot("selection_resized.png")
                for _ in range(3):
                    session.click((PLAY[0] * RESIZED[0] // SCREEN[0], PLAY[1] * RESIZED[1] // SCREEN[1]), pause=0.5)
                    if wait_for(lambda: text_in(session.debug, "Loading Grid"), time.monotonic() + 15.0,
                                session.client):
                        break
                self.assertTrue(text_in(session.debug, "Loading Grid"), "Play was not pressed")
            finally:
                session.close()

    def test_a_wrong_password_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, self.shots, folder)
            try:
                session.log_in("wrong")
                session.wait(lambda: events(session.service_log, "login"), "no log-in arrived")
                time.sleep(3.0)
                session.shot("refused.png")
                session.keys("Escape")
            finally:
                session.close()
            session.assert_no_file_missed()
            self.assertEqual([record["accepted"] for record in events(session.service_log, "login")], [False])
            self.assertFalse(frames(session.service_log, 252), "the refused client went on")

    def test_a_click_on_the_refusal_ends_the_client_as_escape_does(self):
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, self.shots, folder)
            try:
                session.log_in("wrong")
                session.wait(lambda: events(session.service_log, "login"), "no log-in arrived")
                time.sleep(3.0)
                session.click((SCREEN[0] // 2, SCREEN[1] // 2))
                deadline = time.monotonic() + 20.0
                while session.client.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.2)
                self.assertIsNotNone(session.client.poll(), "the click did not end the wait")
            finally:
                session.close()


def main():
    for tool in ("xvfb-run", "xdotool"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIPPED
    if os.environ.get(CHILD) != "1":
        env = dict(os.environ, **{CHILD: "1"})
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # Keys never repeat: on a loaded machine a typed key may be held down
        # past the repeat delay, and the text would get the letter twice.
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN[0]}x{SCREEN[1]}x24 -r", sys.executable, __file__]
        for _ in range(3):
            child = subprocess.run(command, env=env, stderr=subprocess.PIPE, text=True, timeout=900)
            sys.stderr.write(child.stderr)
            if "Xvfb failed to start" not in child.stderr:
                break
        return child.returncode
    result = unittest.main(exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
