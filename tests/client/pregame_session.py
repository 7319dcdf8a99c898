"""The pre-game screens as the on-screen tests drive them: tools/run_demo.sh
runs the client at its login screen (DEMO_LOGIN_SCREEN=1) on the virtual X
display, and a Session types, clicks and shoots there, reading the service's
log for what the client sent."""
import json
import os
import pathlib
import shutil
import signal
import time

import numpy as np

from onscreen import SCREEN, client_frames, first_file, run, screenshot, start_demo, visible_window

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
    return [payload for _, payload in client_frames(service_log, (code,))]


def client_frame_count(service_log):
    """How many frames the service has received from the client."""
    if not service_log.exists():
        return 0
    return sum(1 for line in service_log.read_text().splitlines() if json.loads(line).get("transport") == "tcp")


def events(service_log, name):
    if not service_log.exists():
        return []
    return [record for record in map(json.loads, service_log.read_text().splitlines()) if record.get("event") == name]

def screen_shot(path):
    """The whole screen's pixels, also written to path as PNG; None when
    the screen cannot be read."""
    return screenshot((None, 0, 0, 0, SCREEN[0], SCREEN[1]), path)


class Session:
    """One run of the demo at its login screen."""

    def __init__(self, test, shots, folder, seconds=240, auto_close_ms=120000, **demo_settings):
        """Starts the demo at its login screen, with the demo settings
        (DEMO_ZONE_BOUNCE ...) beside the defaults; every wait of the
        session ends after the seconds."""
        self.test = test
        self.shots = shots
        self.demo = pathlib.Path(folder)
        port = 20000 + (os.getpid() * 7 + int(time.monotonic() * 10) % 1000) % 20000
        settings = dict(DEMO_LOGIN_SCREEN=1, DEMO_SECONDS=20)
        settings.update(demo_settings)
        self.client = start_demo(os.environ["GAME"], self.demo, port, auto_close_ms, **settings)
        self.deadline = time.monotonic() + seconds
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
        # The pointer rests on the control for a few frames of a paced
        # client before the press, as a player's would.
        self.move(point)
        time.sleep(0.15)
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
        pixels = screen_shot(self.shots / name)
        self.test.assertIsNotNone(pixels, "the screen could not be read")
        self.test.assertGreater(float(pixels.std()), 8.0, f"{name} shows no picture")
        return pixels

    def wait_for_panel(self, before, what, seconds=60):
        """Waits until the creation screen's left panel covers what `before`
        showed there, then lets the screen settle."""
        def changed():
            pixels = screen_shot(self.shots / "waiting.png")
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

    def create_character(self):
        """From the character selection: picks the first empty slot, opens
        the creation, draws a random name, spends the 30 points and goes on
        through the appearance until the service has created the character."""
        self.select_slot(2)
        selection = self.shot("empty_slot.png")
        self.press_play()
        # A loaded machine takes seconds to build the creation scene: clicks
        # before it is up would reach the selection screen.
        self.wait_for_panel(selection, "the creation screen did not open")
        self.test.assertFalse(text_in(self.debug, "Loading Grid"), "Play entered the world, not the creation")
        self.shot("creation.png")
        self.click(RANDOM_NAME)
        for stat in (4, 5, 6):
            for _ in range(10):
                self.click((PLUS_X, STAT_Y[stat]), pause=0.12)
        for attempt in range(12):
            self.click(CONTINUE, pause=1.5)
            if frames(self.service_log, 203):
                break
            # A popup says what is missing: close it, draw a name again and
            # add a point, to a new stat each time.
            self.click(OK_BUTTON)
            self.click(RANDOM_NAME)
            self.click((PLUS_X, STAT_Y[attempt % len(STAT_Y)]))
        self.wait(lambda: frames(self.service_log, 203) and frames(self.service_log, 194), "the name was not checked")
        time.sleep(2.0)
        self.shot("appearance.png")
        # Again while nothing was sent: a loaded machine may take the press
        # before the button has seen the pointer arrive.
        for _ in range(3):
            self.click(APPEARANCE_CONTINUE, pause=1.0)
            if wait_for(lambda: frames(self.service_log, 205), time.monotonic() + 15.0, self.client):
                break
        self.wait(lambda: frames(self.service_log, 205) and frames(self.service_log, 255),
                  "the character was not created")

    def confirmation_shown(self, before):
        pixels = screen_shot(self.shots / "waiting.png")
        if pixels is None:
            return False
        difference = np.abs(pixels.astype(np.int16) - before)[CONFIRMATION]
        return float(difference.mean()) > 15.0

    def changed_from(self, before, region):
        pixels = screen_shot(self.shots / "waiting.png")
        if pixels is None:
            return False
        return float(np.abs(pixels.astype(np.int16) - before)[region].mean()) > 15.0

    def text_appeared(self, before, region):
        """Whether a line of text appeared: many pixels of the region turned
        far from what they were."""
        pixels = screen_shot(self.shots / "waiting.png")
        if pixels is None:
            return False
        difference = np.abs(pixels.astype(np.int16) - before)[region].sum(axis=2)
        return int((difference > 90).sum()) > 150

    def show_option_help(self):
        """Opens the options window (again while it does not show: a loaded
        machine may take the press before the button has seen the pointer),
        hovers over the keyboard link until its help shows in the
        description, and closes the window with Escape."""
        closed = screen_shot(self.shots / "waiting.png").astype(np.int16)
        for _ in range(3):
            self.click(OPTIONS, pause=0.5)
            if wait_for(lambda: self.changed_from(closed, OPTIONS_WINDOW), time.monotonic() + 8.0, self.client):
                break
        time.sleep(1.0)
        opened = screen_shot(self.shots / "waiting.png").astype(np.int16)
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
        before = screen_shot(self.shots / "waiting.png").astype(np.int16)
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
        pixels = screen_shot(self.shots / "waiting.png")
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
