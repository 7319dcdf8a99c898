"""The demo quest on a real X display: tools/run_demo.sh runs the client in
a virtual X server against the stand-in service, which offers the miller's
quest as soon as the player is in the world. The journal (the J key) is
empty; a real X click on the offer's Accept button sends the acceptance,
the service puts the quest into the journal, which now lists it, and offers
the completion; a click on its second reward and on Finish sends the finish
with that reward chosen. Screenshots land in QUEST_SHOTS (default
/tmp/quest_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 quest_onscreen_test.py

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

ROOT = pathlib.Path(__file__).resolve().parents[4]
sys.path.insert(0, str(ROOT / "tests/client"))
from onscreen import (main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                      start_demo, stop_demo, world_window)

CHILD = "QUEST_ONSCREEN_CHILD"
ANSWER = 130
OFFER_KIND = 34
COMPLETION_KIND = 33
QUEST = 101
# The demo layout opens both quest windows at (0, 200); the offer's Accept
# button sits at (60, 314) in it, the completion's second reward button at
# (160, 316) and its Finish button at (60, 344), each 80 by 20.
ACCEPT = (100, 524)
SECOND_REWARD = (200, 526)
FINISH = (100, 554)
# The journal's list (the window opens at (6, 22), its tree at (8, 22)).
JOURNAL_LIST = (16, 46, 350, 210)


def quest_answers(service_log):
    """(first value, quest, kind, answer) of every answer the service got."""
    answers = []
    if not service_log.exists():
        return answers
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == ANSWER:
            payload = bytes.fromhex(record["payload"])
            answers.append((int.from_bytes(payload[0:2], "big"), int.from_bytes(payload[2:4], "big"), payload[6],
                            payload[7]))
    return answers


def light_text_share(pixels):
    left, top, right, bottom = JOURNAL_LIST
    return float((pixels[top:bottom, left:right].min(axis=2) > 170).mean())


class QuestOnScreenTest(unittest.TestCase):
    def click(self, window, point):
        run("xdotool", "mousemove", str(window[2] + point[0]), str(window[3] + point[1]))
        time.sleep(0.3)
        run("xdotool", "click", "1")
        time.sleep(1.5)

    def key(self, name):
        run("xdotool", "key", name)
        time.sleep(1.0)

    def wait_for_answer(self, demo, answer, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if answer in quest_answers(demo / "service.log"):
                return True
            time.sleep(0.3)
        return False

    def test_accept_shows_the_quest_in_the_journal_and_finish_sends_the_chosen_reward(self):
        game = os.environ["GAME"]
        shots = shots_folder("QUEST_SHOTS", "/tmp/quest_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 90000)
            try:
                window = world_window(self, demo, client, 150)
                run("xdotool", "windowfocus", "--sync", window[0])
                time.sleep(4)
                offer = screenshot(window, shots / "offer.png")
                self.key("j")
                empty_journal = screenshot(window, shots / "journal_empty.png")
                self.key("j")
                self.click(window, ACCEPT)
                accepted = self.wait_for_answer(demo, (0, QUEST, OFFER_KIND, 1), 10)
                time.sleep(1.5)
                self.key("j")
                journal = screenshot(window, shots / "journal.png")
                self.key("j")
                completion = screenshot(window, shots / "completion.png")
                self.click(window, SECOND_REWARD)
                self.click(window, FINISH)
                finished = self.wait_for_answer(demo, (0b10, QUEST, COMPLETION_KIND, 1), 10)
                done = screenshot(window, shots / "done.png")
                self.key("j")
                emptied = screenshot(window, shots / "journal_after.png")
                for shot in (offer, empty_journal, journal, completion, done, emptied):
                    self.assertIsNotNone(shot, "the screen could not be read")
            finally:
                output = stop_demo(client, demo, shots)

            answers = quest_answers(shots / "service.log")
            print(f"answers {answers}, journal text share empty {light_text_share(empty_journal):.4f}, "
                  f"with the quest {light_text_share(journal):.4f}, finished {light_text_share(emptied):.4f}")
            self.assertTrue(accepted, f"no acceptance reached the service: {answers}\n{output[-2000:]}")
            self.assertGreater(light_text_share(journal), light_text_share(empty_journal) + 0.001,
                               "the journal does not list the accepted quest")
            self.assertTrue(finished, f"no finish with the second reward reached the service: {answers}")
            self.assertLess(light_text_share(emptied), light_text_share(journal) - 0.001,
                            "the finished quest stays in the journal")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
