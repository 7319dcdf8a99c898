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
import os
import pathlib
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import main_in_virtual_display, run  # noqa: E402
from pregame_session import PLAY, RESIZED, SCREEN, Session, events, frames, text_in, wait_for  # noqa: E402

CHILD = "PREGAME_ONSCREEN_CHILD"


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
                session.create_character()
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


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=900))
