"""Chat on a real X display: tools/run_demo.sh runs the client in a virtual
X server against the stand-in service; once the world is drawn, real X key
events open chat entry (Return), type a line and send it (Return), then a
slash command. The service receives the line, capitals and punctuation as
typed, as a say command and answers it on the say channel, which the chat
window shows; the slash command reaches it through the interpreter. A
second run clicks the command window's Help button, which opens the help
window on its topic, adds a friend with "/friend" and opens the community
window with its button: the friends list the service sends back shows the
friend. A third run types "/appeal": the service answers with the help page
on appeals, which the code-drawn help topics window shows; then an appeal
with words, which the service turns into a yes/no question that the
message dialog shows in the topics window's stead. Screenshots land in
CHAT_SHOTS (default /tmp/chat_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 chat_onscreen_test.py

Without xvfb-run, xdotool or ImageMagick's import it exits with 77 (skipped).
"""
import contextlib
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
from walk_onscreen_test import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                                start_demo, stop_demo, text_commands, world_window)

CHILD = "CHAT_ONSCREEN_CHILD"
TYPED = "Hello, there!"
SLASH_COMMAND = ("/wave", "&wave")
SETTLE_SECONDS = 4.0
# The Community and Help buttons of the demo's command window (layout
# "CommandWindow" at 828, 560), in window coordinates.
COMMUNITY_BUTTON = (875, 617)
HELP_BUTTON = (965, 617)
FRIEND = ("/friend Rowan", "&friend Rowan")
# The share of the screen a newly shown window changes at least.
SHOWN_SHARE = 0.02
APPEAL = ("/appeal", "&appeal")
APPEAL_WITH_TEXT = ("/appeal I fell through the floor", "&appeal I fell through the floor")
# The demo layout's places of the help topics window (372 x 320) and of the
# message dialog (256 x 100), and the share of each that shows it changed.
TOPICS_WINDOW = (326, 120, 372, 320)
DIALOG_WINDOW = (384, 300, 256, 100)
# The topics window's part above the dialog, which the world shows again
# once the dialog takes the window's place.
TOPICS_ABOVE_DIALOG = (326, 120, 372, 170)
WINDOW_SHARE = 0.3


def changed_share(before, after):
    return float(np.mean(np.any(np.abs(before.astype(int) - after.astype(int)) > 24, axis=2)))


@contextlib.contextmanager
def demo_on_screen(test, salt, session):
    """The demo's world window, settled and focused, on this display; the
    client's output lands in session["output"] once it has stopped."""
    with tempfile.TemporaryDirectory() as folder:
        demo = pathlib.Path(folder)
        client = start_demo(os.environ["GAME"], demo, 20000 + (os.getpid() * salt) % 20000, 40000)
        try:
            window = world_window(test, demo, client, 150)
            time.sleep(SETTLE_SECONDS)
            run("xdotool", "windowfocus", "--sync", window[0])
            yield demo, window
        finally:
            session["output"] = stop_demo(client, demo, session["shots"])


def enter_line(text):
    """Opens chat entry, types the text and sends it, with real X keys."""
    run("xdotool", "key", "--delay", "150", "Return")
    time.sleep(0.5)
    run("xdotool", "type", "--delay", "80", text)
    time.sleep(0.5)
    run("xdotool", "key", "Return")


def wait_for_commands(demo, wanted):
    """The text commands the service received, once all wanted arrived or
    after ten seconds."""
    sent = []
    wait_until = time.monotonic() + 10
    while time.monotonic() < wait_until and not all(command in sent for command in wanted):
        sent = text_commands(demo / "service.log")
        time.sleep(0.3)
    return sent


def region_share(before, after, box):
    """The changed share of a window's rectangle (x, y, width, height)."""
    x, y, width, height = box
    return changed_share(before[y:y + height, x:x + width], after[y:y + height, x:x + width])


def point_at(window, point):
    run("xdotool", "mousemove", str(window[2] + point[0]), str(window[3] + point[1]))
    time.sleep(0.3)


ASIDE = (40, 300)


def shot_aside(test, window, path):
    """A screenshot with the pointer moved aside; the test fails when the
    screen cannot be read."""
    point_at(window, ASIDE)
    shot = screenshot(window, path)
    test.assertIsNotNone(shot, "the screen could not be read")
    return shot


class ChatOnScreenTest(unittest.TestCase):
    def test_a_typed_line_goes_to_the_service_and_comes_back(self):
        session = {"shots": shots_folder("CHAT_SHOTS", "/tmp/chat_shots")}
        shots = session["shots"]
        with demo_on_screen(self, 11, session) as (demo, window):
            point_at(window, (window[4] // 2, window[5] // 2))
            self.assertIsNotNone(screenshot(window, shots / "before.png"), "the screen could not be read")
            run("xdotool", "key", "--delay", "150", "Return")
            time.sleep(0.5)
            run("xdotool", "type", "--delay", "80", TYPED)
            time.sleep(0.5)
            screenshot(window, shots / "typing.png")
            run("xdotool", "key", "Return")
            time.sleep(1.0)
            enter_line(SLASH_COMMAND[0])
            sent = wait_for_commands(demo, ["&s " + TYPED, SLASH_COMMAND[1]])
            time.sleep(1.5)
            self.assertIsNotNone(screenshot(window, shots / "echo.png"), "the screen could not be read")
        self.assertIn("&s " + TYPED, sent, session["output"][-2000:])
        self.assertIn(SLASH_COMMAND[1], sent, session["output"][-2000:])

    def test_help_and_community_windows_open_from_the_command_window(self):
        session = {"shots": shots_folder("CHAT_SHOTS", "/tmp/chat_shots")}
        shots = session["shots"]
        with demo_on_screen(self, 13, session) as (demo, window):
            before = shot_aside(self, window, shots / "before_help.png")
            point_at(window, HELP_BUTTON)
            run("xdotool", "click", "1")
            time.sleep(1.5)
            point_at(window, ASIDE)
            helped = screenshot(window, shots / "help.png")
            enter_line(FRIEND[0])
            sent = wait_for_commands(demo, [FRIEND[1]])
            time.sleep(1.0)
            point_at(window, COMMUNITY_BUTTON)
            run("xdotool", "click", "1")
            time.sleep(1.5)
            point_at(window, ASIDE)
            community = screenshot(window, shots / "community.png")
        self.assertIn(FRIEND[1], sent, session["output"][-2000:])
        self.assertGreater(changed_share(before, helped), SHOWN_SHARE, "the help window did not show")
        self.assertGreater(changed_share(helped, community), SHOWN_SHARE, "the community window did not show")

    def test_an_appeal_shows_the_help_topics_window_and_the_message_dialog(self):
        session = {"shots": shots_folder("CHAT_SHOTS", "/tmp/chat_shots")}
        shots = session["shots"]
        with demo_on_screen(self, 17, session) as (demo, window):
            before = shot_aside(self, window, shots / "before_appeal.png")
            enter_line(APPEAL[0])
            wait_for_commands(demo, [APPEAL[1]])
            time.sleep(1.5)
            topics = screenshot(window, shots / "help_topics.png")
            enter_line(APPEAL_WITH_TEXT[0])
            sent = wait_for_commands(demo, [APPEAL[1], APPEAL_WITH_TEXT[1]])
            time.sleep(1.5)
            dialog = screenshot(window, shots / "message_dialog.png")
        self.assertIn(APPEAL[1], sent, session["output"][-2000:])
        self.assertIn(APPEAL_WITH_TEXT[1], sent, session["output"][-2000:])
        self.assertGreater(region_share(before, topics, TOPICS_WINDOW), WINDOW_SHARE,
                           "the help topics window did not show")
        self.assertGreater(region_share(before, dialog, DIALOG_WINDOW), WINDOW_SHARE, "the message dialog did not show")
        self.assertGreater(region_share(topics, dialog, TOPICS_ABOVE_DIALOG), WINDOW_SHARE,
                           "the help topics window stayed")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=420))
