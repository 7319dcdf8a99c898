"""Chat on a real X display: tools/run_demo.sh runs the client in a virtual
X server against the stand-in service; once the world is drawn, real X key
events open chat entry (Return), type a line and send it (Return), then a
slash command. The service receives the line, capitals and punctuation as
typed, as a say command and answers it on the say channel, which the chat
window shows; the slash command reaches it through the interpreter. The
same client then types "/appeal": the service answers with the help page
on appeals, which the code-drawn help topics window shows; then an appeal
with words, which the service turns into a yes/no question that the
message dialog shows in the topics window's stead. A click on the dialog's
accept button sends the service the answer yes and closes the dialog; a
second appeal's dialog is declined, and the service gets the answer no.
Last, a click on the command window's Help button opens the help window
on its topic, "/friend" adds a friend and the Community button opens the
community window: the friends list the service sends back shows the
friend. Then "/title" opens the title window, which asks the service for
its page ("/settitle"); the titles it lists are picked with a click and set
with the window's button. The three steps share one client, in this
order: the help window the last one opens would stand where the appeal's
topics window shows. Screenshots land in CHAT_SHOTS (default /tmp/chat_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 chat_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import (main_in_virtual_display, run, screenshot, shot_until, shots_folder,  # noqa: E402
                      start_demo, stop_demo, text_commands, world_window)

CHILD = "CHAT_ONSCREEN_CHILD"
TYPED = "Hello, there!"
SLASH_COMMAND = ("/wave", "&wave")
SETTLE_SECONDS = 4.0
# The client closes itself after these seconds from its start, should a run
# hang; the test closes it when done. A world entry can take most of a
# minute on a busy two-core machine, and the three steps two more there.
RUN_SECONDS = 390
# The Community and Help buttons of the demo's command window (layout
# "CommandWindow" at 828, 560), in window coordinates.
COMMUNITY_BUTTON = (875, 617)
HELP_BUTTON = (965, 617)
FRIEND = ("/friend Rowan", "&friend Rowan")
# The share of the screen a newly shown window changes at least.
SHOWN_SHARE = 0.02
# The demo layout's title window (180 x 230 at 640, 52): its list's second
# row (the service's second title, id 7) and its Set Title button.
TITLE_WINDOW = (640, 52, 180, 230)
SECOND_TITLE_ROW = (702, 158)
SET_TITLE_BUTTON = (686, 266)
# The window's text and list, empty until the service's page fills them.
TITLE_TEXTS = (646, 72, 168, 178)
# The title window is shown from the start: the first "/title" hides it, the
# second shows it again, which asks the service for the page.
TITLE_PAGE = ("/title", "&settitle")
SET_TITLE = "&settitle 7"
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
# The dialog's accept and decline buttons (58 x 16 at (69, 76) and (129, 76)
# in the dialog), their middles in window coordinates.
ACCEPT_BUTTON = (DIALOG_WINDOW[0] + 69 + 29, DIALOG_WINDOW[1] + 76 + 8)
DECLINE_BUTTON = (DIALOG_WINDOW[0] + 129 + 29, DIALOG_WINDOW[1] + 76 + 8)
SECOND_APPEAL = ("/appeal Stuck in a wall", "&appeal Stuck in a wall")
# The stand-in's appeal question (chat_service.py) and the client's answer
# to a question (client code 130: the value in bytes 2-3, the answer in 7).
APPEAL_VALUE = 0x0A99
QUESTION_ANSWER = 130


def changed_share(before, after):
    return float(np.mean(np.any(np.abs(before.astype(int) - after.astype(int)) > 24, axis=2)))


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
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not all(command in sent for command in wanted):
        sent = text_commands(demo / "service.log")
        time.sleep(0.3)
    return sent


def question_answers(service_log):
    """The (value, answer) of every answer to a question the service got."""
    answers = []
    if not service_log.exists():
        return answers
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == QUESTION_ANSWER:
            payload = bytes.fromhex(record["payload"])
            if len(payload) >= 8:
                answers.append((int.from_bytes(payload[2:4], "big"), payload[7]))
    return answers


def wait_for_answers(demo, count):
    """The answers the service got, once there are count of them or after
    ten seconds."""
    answers = []
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and len(answers) < count:
        answers = question_answers(demo / "service.log")
        time.sleep(0.3)
    return answers


def click_at(window, point):
    point_at(window, point)
    run("xdotool", "click", "1")
    time.sleep(1.5)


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
    """The steps run in the order of their names on one client, started
    before the first and closed after the last."""

    @classmethod
    def setUpClass(cls):
        cls.shots = shots_folder("CHAT_SHOTS", "/tmp/chat_shots")
        cls.folder = tempfile.TemporaryDirectory()
        cls.demo = pathlib.Path(cls.folder.name)
        cls.client = start_demo(os.environ["GAME"], cls.demo, 20000 + (os.getpid() * 11) % 20000,
                                RUN_SECONDS * 1000)
        try:
            cls.window = world_window(cls(), cls.demo, cls.client, 150)
            time.sleep(SETTLE_SECONDS)
            run("xdotool", "windowfocus", "--sync", cls.window[0])
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        output = stop_demo(cls.client, cls.demo, cls.shots)
        (cls.shots / "demo_output.txt").write_text(output)
        print(output[-2000:])
        cls.folder.cleanup()

    def shot_aside_until(self, path, holds):
        """A screenshot with the pointer moved aside, taken again until it
        shows what holds asks of it: a loaded machine draws a change some
        frames later."""
        point_at(self.window, ASIDE)
        shot, _ = shot_until(self.window, path, holds, self.client)
        self.assertIsNotNone(shot, "the screen could not be read")
        return shot

    def log_tail(self):
        """The end of the client's debug log so far, for a failure's message."""
        logs = list(self.demo.rglob("debug.log"))
        return logs[0].read_text(encoding="latin-1")[-2000:] if logs else "the client wrote no debug log"

    def test_1_a_typed_line_goes_to_the_service_and_comes_back(self):
        demo, window, shots = self.demo, self.window, self.shots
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
        self.assertIn("&s " + TYPED, sent, self.log_tail())
        self.assertIn(SLASH_COMMAND[1], sent, self.log_tail())

    def test_2_an_appeal_shows_the_help_topics_window_and_the_message_dialog(self):
        demo, window, shots = self.demo, self.window, self.shots
        before = shot_aside(self, window, shots / "before_appeal.png")
        enter_line(APPEAL[0])
        wait_for_commands(demo, [APPEAL[1]])
        topics = self.shot_aside_until(shots / "help_topics.png",
                                       lambda shot: region_share(before, shot, TOPICS_WINDOW) > WINDOW_SHARE)
        enter_line(APPEAL_WITH_TEXT[0])
        sent = wait_for_commands(demo, [APPEAL[1], APPEAL_WITH_TEXT[1]])
        dialog = self.shot_aside_until(
            shots / "message_dialog.png",
            lambda shot: (region_share(before, shot, DIALOG_WINDOW) > WINDOW_SHARE
                          and region_share(topics, shot, TOPICS_ABOVE_DIALOG) > WINDOW_SHARE))
        click_at(window, ACCEPT_BUTTON)
        accepted_answers = wait_for_answers(demo, 1)
        accepted = self.shot_aside_until(shots / "dialog_accepted.png",
                                         lambda shot: region_share(dialog, shot, DIALOG_WINDOW) > WINDOW_SHARE)
        enter_line(SECOND_APPEAL[0])
        wait_for_commands(demo, [SECOND_APPEAL[1]])
        second = self.shot_aside_until(shots / "second_dialog.png",
                                       lambda shot: region_share(before, shot, DIALOG_WINDOW) > WINDOW_SHARE)
        click_at(window, DECLINE_BUTTON)
        answers = wait_for_answers(demo, 2)
        declined = self.shot_aside_until(shots / "dialog_declined.png",
                                         lambda shot: region_share(second, shot, DIALOG_WINDOW) > WINDOW_SHARE)
        output = self.log_tail()
        self.assertIn(APPEAL[1], sent, output)
        self.assertIn(APPEAL_WITH_TEXT[1], sent, output)
        self.assertGreater(region_share(before, topics, TOPICS_WINDOW), WINDOW_SHARE,
                           "the help topics window did not show")
        self.assertGreater(region_share(before, dialog, DIALOG_WINDOW), WINDOW_SHARE, "the message dialog did not show")
        self.assertGreater(region_share(topics, dialog, TOPICS_ABOVE_DIALOG), WINDOW_SHARE,
                           "the help topics window stayed")
        self.assertEqual(accepted_answers, [(APPEAL_VALUE, 1)], output)
        # The dialog is opaque: where it stays its rectangle does not change;
        # once it closes the world shows there again (weather and all).
        self.assertGreater(region_share(dialog, accepted, DIALOG_WINDOW), WINDOW_SHARE, "the accepted dialog stayed")
        self.assertGreater(region_share(before, second, DIALOG_WINDOW), WINDOW_SHARE, "the second dialog did not show")
        self.assertEqual(answers, [(APPEAL_VALUE, 1), (APPEAL_VALUE, 0)], output)
        self.assertGreater(region_share(second, declined, DIALOG_WINDOW), WINDOW_SHARE, "the declined dialog stayed")

    def test_3_help_and_community_windows_open_from_the_command_window(self):
        demo, window, shots = self.demo, self.window, self.shots
        before = shot_aside(self, window, shots / "before_help.png")
        point_at(window, HELP_BUTTON)
        run("xdotool", "click", "1")
        time.sleep(1.5)
        helped = self.shot_aside_until(shots / "help.png", lambda shot: changed_share(before, shot) > SHOWN_SHARE)
        enter_line(FRIEND[0])
        sent = wait_for_commands(demo, [FRIEND[1]])
        time.sleep(1.0)
        point_at(window, COMMUNITY_BUTTON)
        run("xdotool", "click", "1")
        time.sleep(1.5)
        community = self.shot_aside_until(shots / "community.png",
                                          lambda shot: changed_share(helped, shot) > SHOWN_SHARE)
        enter_line(TITLE_PAGE[0])
        time.sleep(1.0)
        title_hidden = shot_aside(self, window, shots / "title_hidden.png")
        enter_line(TITLE_PAGE[0])
        wait_for_commands(demo, [TITLE_PAGE[1]])
        # A client on a busy machine draws the window and then the service's
        # page a few frames later.
        titles = self.shot_aside_until(
            shots / "titles.png",
            lambda shot: (region_share(title_hidden, shot, TITLE_WINDOW) > WINDOW_SHARE
                          and region_share(community, shot, TITLE_TEXTS) > SHOWN_SHARE))
        click_at(window, SECOND_TITLE_ROW)
        click_at(window, SET_TITLE_BUTTON)
        sent = wait_for_commands(demo, [FRIEND[1], TITLE_PAGE[1], SET_TITLE])
        shot_aside(self, window, shots / "title_set.png")
        self.assertIn(FRIEND[1], sent, self.log_tail())
        self.assertGreater(changed_share(before, helped), SHOWN_SHARE, "the help window did not show")
        self.assertGreater(changed_share(helped, community), SHOWN_SHARE, "the community window did not show")
        self.assertGreater(region_share(title_hidden, titles, TITLE_WINDOW), WINDOW_SHARE, "the title window did not show")
        self.assertGreater(region_share(community, titles, TITLE_TEXTS), SHOWN_SHARE, "the titles did not come")
        self.assertIn(TITLE_PAGE[1], sent, self.log_tail())
        self.assertIn(SET_TITLE, sent, self.log_tail())


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD, timeout=540))
