"""The end of a run on a real X display: tools/run_demo.sh runs the client
in a virtual X server against the stand-in service, and once the world is
drawn its window goes away:

- full-screen, closed as a window manager's close button asks: the client
  ends normally (status 0);
- destroyed by another program (xdotool windowclose): the client ends in
  order with a non-zero status instead of crashing;
- its display server killed (a display of its own): the same.

Each time the interface's layout of the character is saved, as after any
way out of the world.

The window is destroyed from outside at the realm selection, the character
selection and the character creation too, and the display server is killed
at the character selection: the client ends in order there, without a
sanitizer report; after the lost display the front end's settings (the last
slot) are saved, as after any way out of the character selection.

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 window_end_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import contextlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import x_display  # noqa: E402
from pregame_session import Session, frames  # noqa: E402
from onscreen import (main_in_virtual_display, run, shots_folder, start_demo, stop_demo,  # noqa: E402
                      world_window)

CHILD = "WINDOW_END_ONSCREEN_CHILD"
# The interface's layout of the demo character, saved when the world ends.
LAYOUT_FILES = "Hero-*.ini"
# The longest the client may take to end once its window is gone.
END_SECONDS = 120
# The same once its display server is gone: nothing is drawn or asked of the
# display any more, so the end takes the few seconds a close does.
LOST_END_SECONDS = 60
CRASHED = 128
# The client's frame asking the service about a realm.
REALM_QUESTION = 252
# What the sanitizers print on a fault.
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


def user_settings(demo):
    found = list((demo / "appdata").rglob("user.dat"))
    return found[0] if found else None


def forget_layout(demo):
    """Removes the character's saved interface layout, so that finding it
    again shows that the end of the world saved it."""
    for path in (demo / "appdata").rglob(LAYOUT_FILES):
        path.unlink()


def layout_saved(demo):
    return any((demo / "appdata").rglob(LAYOUT_FILES))


def start_full_screen(demo):
    """A user.dat of the demo's user folder without "windowed=1": the client
    keeps it (the installation's copy, windowed, is not copied over it) and
    runs full-screen."""
    path = demo / "appdata/Halbrook/Embervale/Demo/user.dat"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("[main]\nwindowed=0\n", encoding="latin-1")


def forget_last_slot(demo):
    """Takes the last slot out of the user settings, so that finding it again
    shows that the end of the front end saved them."""
    path = user_settings(demo)
    lines = path.read_text(encoding="latin-1").splitlines(keepends=True)
    path.write_text("".join(line for line in lines if not line.startswith("last_slot=")), encoding="latin-1")


def last_slot_saved(demo):
    path = user_settings(demo)
    return path is not None and "last_slot=" in path.read_text(encoding="latin-1")


def client_status(output):
    found = re.search(r"The client ended with status (\d+)", output)
    return int(found.group(1)) if found else None


def wait_for_end(client, seconds=END_SECONDS):
    try:
        client.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        pass


def assert_ended_in_order(test, output):
    """The client ended by itself with a status that says it failed, without
    crashing and without a sanitizer report."""
    status = client_status(output)
    test.assertIsNotNone(status, output[-3000:])
    test.assertNotEqual(status, 0, output[-3000:])
    test.assertLess(status, CRASHED, output[-3000:])
    for report in SANITIZER_REPORTS:
        test.assertNotIn(report, output, output[-3000:])


@contextlib.contextmanager
def display_of_its_own(test):
    """A display server of the test's own, this process's DISPLAY inside the
    block; the block kills it (lose_display) to take the display away."""
    # The server picks a free display number and writes it to the pipe. Keys
    # never repeat, as on the shared display.
    reading, writing = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writing), "-screen", "0", "1024x768x24", "-r",
                               "-nolisten", "tcp"], pass_fds=(writing,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writing)
    saved_display = os.environ.get("DISPLAY")
    try:
        with os.fdopen(reading) as announced:
            number = announced.readline().strip()
        test.assertTrue(number.isdigit(), "the display server did not start")
        os.environ["DISPLAY"] = f":{number}"
        yield server
    finally:
        x_display.forget_display()
        if saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = saved_display
        if server.poll() is None:
            server.kill()
            server.wait()


def lose_display(server):
    server.kill()
    server.wait()


class WindowEndOnScreenTest(unittest.TestCase):
    def run_and_end(self, name, end, port_step, full_screen):
        """Runs the demo into the world, full-screen or windowed, ends its
        window with end(window) and returns (the client's exit status,
        whether the layout was saved, what the demo printed)."""
        game = os.environ["GAME"]
        shots = shots_folder("WINDOW_END_SHOTS", "/tmp/window_end_shots") / name
        shots.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            if full_screen:
                start_full_screen(demo)
            client = start_demo(game, demo, 20000 + (os.getpid() * port_step) % 20000, 120000)
            try:
                window = world_window(self, demo, client, 150)
                settings = user_settings(demo)
                self.assertIsNotNone(settings, "no user.dat")
                self.assertEqual("windowed=1" not in settings.read_text(encoding="latin-1"), full_screen)
                forget_layout(demo)
                end(window)
                wait_for_end(client)
            finally:
                output = stop_demo(client, demo, shots)
            return client_status(output), layout_saved(demo), output[-3000:]

    def test_the_close_request_ends_a_full_screen_client_normally(self):
        status, saved, output = self.run_and_end("close", x_display.close_window, 19, True)
        self.assertEqual(status, 0, output)
        self.assertTrue(saved, output)

    def test_a_window_destroyed_from_outside_ends_the_client_in_order(self):
        status, saved, output = self.run_and_end(
            "destroyed", lambda window: run("xdotool", "windowclose", window[0]), 23, False)
        self.assertIsNotNone(status, output)
        self.assertNotEqual(status, 0, output)
        self.assertLess(status, CRASHED, output)
        self.assertTrue(saved, output)


class PregameWindowEndTest(unittest.TestCase):
    """The window destroyed from outside while a pre-game screen shows."""

    def end_at(self, name, reach):
        """Runs the demo at its login screen, reaches a screen with
        reach(session), destroys its window from outside and checks that the
        client ended in order."""
        shots = shots_folder("WINDOW_END_SHOTS", "/tmp/window_end_shots") / name
        shots.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory() as folder:
            session = Session(self, shots, folder)
            try:
                reach(session)
                time.sleep(2.0)
                run("xdotool", "windowclose", session.window)
                wait_for_end(session.client)
            finally:
                output = session.close()
        assert_ended_in_order(self, output)

    def test_at_the_realm_selection(self):
        self.end_at("realm", at_realm_selection)

    def test_at_the_character_selection(self):
        self.end_at("selection", at_character_selection)

    def test_at_the_character_creation(self):
        self.end_at("creation", at_character_creation)


def at_realm_selection(session):
    session.log_in("demo")
    session.wait(lambda: frames(session.service_log, REALM_QUESTION), "no realm question was sent")
    time.sleep(3.0)
    session.shot("realm.png")


def at_character_selection(session):
    session.log_in("demo")
    session.pick_realm()
    session.shot("selection.png")


def at_character_creation(session):
    at_character_selection(session)
    session.select_slot(2)
    selection = session.shot("empty_slot.png")
    session.press_play()
    session.wait_for_panel(selection, "the creation screen did not open")
    session.shot("creation.png")


class LostDisplayTest(unittest.TestCase):
    """The client on a display server of its own, which is then killed."""

    def test_a_lost_display_ends_the_client_in_order(self):
        game = os.environ["GAME"]
        shots = shots_folder("WINDOW_END_SHOTS", "/tmp/window_end_shots") / "lost"
        shots.mkdir(parents=True, exist_ok=True)
        with display_of_its_own(self) as server, tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 29) % 20000, 120000)
            try:
                world_window(self, demo, client, 150)
                forget_layout(demo)
                time.sleep(1.0)
                lose_display(server)
                wait_for_end(client, LOST_END_SECONDS)
            finally:
                output = stop_demo(client, demo, shots)
            assert_ended_in_order(self, output)
            self.assertTrue(layout_saved(demo), output[-3000:])

    def test_a_lost_display_at_the_character_selection_ends_the_client_in_order(self):
        shots = shots_folder("WINDOW_END_SHOTS", "/tmp/window_end_shots") / "lost_selection"
        shots.mkdir(parents=True, exist_ok=True)
        with display_of_its_own(self) as server, tempfile.TemporaryDirectory() as folder:
            session = Session(self, shots, folder)
            try:
                at_character_selection(session)
                forget_last_slot(session.demo)
                time.sleep(1.0)
                lose_display(server)
                wait_for_end(session.client, LOST_END_SECONDS)
            finally:
                output = session.close()
            assert_ended_in_order(self, output)
            self.assertTrue(last_slot_saved(session.demo), output[-3000:])


if __name__ == "__main__":
    if shutil.which("Xvfb") is None:
        print("skipped: Xvfb is not installed")
        sys.exit(77)
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=1200))
