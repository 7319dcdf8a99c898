"""The storage vault on a real X display: tools/run_demo.sh runs the client
in a virtual X server against the stand-in service, whose vault keeper
stands between the merchant and the second character. Real X mouse events talk to the keeper (a right
click on it), which opens the vault window with the stored items; the bread
is picked up from the quick bar and put on an empty vault slot, the stack of
arrows is picked up from its slot and put on another, where the amount
chooser asks how many go and one fewer than the stack moves, and the
window's close button closes the vault. The service's log must hold the talk, both moves
(target slot, source slot, count) and the closing message, and the window
must show and close on the screen. Screenshots land in VAULT_SHOTS (default
/tmp/vault_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 vault_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

import onscreen as screen
from walk_onscreen_test import settled_view

CHILD = "VAULT_ONSCREEN_CHILD"
# Where the demo's default layout and the stand-in's world put things at
# 1024 x 768 once the view has settled.
KEEPER_AT = (782, 700)
QUICKBAR_BREAD = (825, 742)
# The vault window (the layout's default place) and the middle of the
# text of its list's rows.
VAULT_INSIDE = (270, 150)
VAULT_CLOSE = (290, 30)
# A point of the world away from every window.
WORLD = (400, 500)
FIRST_ROW = (120, 70)
ROW_HEIGHT = 15
# The amount chooser opens at the click on the target row (TARGET_ROW):
# its minus and OK buttons.
CHOOSER_MINUS = (143, 238)
CHOOSER_OK = (168, 270)
PANEL = (40, 50, 70)
CHAT_INSIDE = (300, 700)
INTERFACE_SECONDS = 90
# The stand-in's keeper and slots (tools/standin_service/vault_keeper.py).
KEEPER_ID = 403
FIRST_VAULT_SLOT = 110
BREAD_SLOT = 40
EMPTY_ROW = 1
ARROWS_ROW = 5
ARROWS = 12
TARGET_ROW = 8
TALK, MOVE_ITEM, STORAGE_CLOSED = 122, 221, 29


def row_point(row):
    return FIRST_ROW[0], FIRST_ROW[1] + row * ROW_HEIGHT


class VaultOnScreenTest(unittest.TestCase):
    def test_the_player_stores_and_moves_items_in_the_vault_with_the_mouse(self):
        game = os.environ["GAME"]
        shots = screen.shots_folder("VAULT_SHOTS", "/tmp/vault_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            log = demo / "service.log"
            client = screen.start_demo(game, demo, 20000 + (os.getpid() * 17) % 20000, 90000)
            try:
                window = screen.world_window(self, demo, client, 120)

                def at(point):
                    return str(window[2] + point[0]), str(window[3] + point[1])

                def click(point, button="1"):
                    screen.run("xdotool", "mousemove", *at(point))
                    time.sleep(0.3)
                    screen.run("xdotool", "click", button)
                    time.sleep(0.5)

                def drag_from(point, to):
                    """Picks a quick-bar entry up: pressed on the slot and let go
                    elsewhere, it stays on the pointer."""
                    screen.run("xdotool", "mousemove", *at(point))
                    time.sleep(0.3)
                    screen.run("xdotool", "mousedown", "1")
                    for step in range(1, 6):
                        screen.run("xdotool", "mousemove",
                                   *at((point[0] + (to[0] - point[0]) * step // 5,
                                        point[1] + (to[1] - point[1]) * step // 5)))
                        time.sleep(0.1)
                    screen.run("xdotool", "mouseup", "1")
                    time.sleep(0.5)

                def wait_for(code, count=1, seconds=10):
                    deadline = time.monotonic() + seconds
                    while time.monotonic() < deadline:
                        frames = screen.client_frames(log, {code})
                        if len(frames) >= count:
                            return frames[count - 1][1]
                        time.sleep(0.2)
                    return None

                def panel_at(point):
                    return lambda shot: screen.near(shot, point, PANEL)

                screen.run("xdotool", "mousemove", *at((512, 300)))
                screen.run("xdotool", "windowfocus", "--sync", window[0])
                _, entered = screen.shot_until(window, shots / "entering.png", panel_at(CHAT_INSIDE), client,
                                               INTERFACE_SECONDS)
                self.assertTrue(entered, "the interface did not show")
                settled_view(window, shots)

                # On a loaded machine the camera may still be swinging in
                # behind the player: let the view settle and click again
                # until the keeper is talked to.
                talks = 0
                for _ in range(4):
                    click(KEEPER_AT, "3")
                    talks += 1
                    talk = wait_for(TALK, talks)
                    if talk is not None and screen.word(talk, 10) == KEEPER_ID:
                        break
                    talks = len(screen.client_frames(log, {TALK}))
                    settled_view(window, shots)
                self.assertEqual(screen.word(talk or bytes(12), 10), KEEPER_ID, "the client did not talk to the keeper")
                _, opened = screen.shot_until(window, shots / "vault.png", panel_at(VAULT_INSIDE), client)
                self.assertTrue(opened, "the vault window did not open")

                # The bread from the quick bar onto the empty second slot.
                drag_from(QUICKBAR_BREAD, WORLD)
                click(row_point(EMPTY_ROW))
                stored = wait_for(MOVE_ITEM)
                self.assertIsNotNone(stored, "the bread did not reach the vault")
                time.sleep(1.0)
                screen.screenshot(window, shots / "stored.png")

                # The arrows onto another slot: the chooser asks how many; one
                # fewer than all go.
                click(row_point(ARROWS_ROW))
                click(row_point(TARGET_ROW))
                time.sleep(1.0)
                screen.screenshot(window, shots / "chooser.png")
                click(CHOOSER_MINUS)
                click(CHOOSER_OK)
                moved = wait_for(MOVE_ITEM, 2)
                self.assertIsNotNone(moved, "the arrows did not move")
                time.sleep(1.0)
                screen.screenshot(window, shots / "moved.png")

                click(VAULT_CLOSE)
                self.assertIsNotNone(wait_for(STORAGE_CLOSED), "the closed vault was not reported")
                _, closed = screen.shot_until(window, shots / "closed.png",
                                              lambda shot: not screen.near(shot, VAULT_INSIDE, PANEL), client)
                self.assertTrue(closed, "the vault window stayed open")
            finally:
                output = screen.stop_demo(client, demo, shots)

            frames = [(code, payload) for code, payload in
                      screen.client_frames(shots / "service.log", {TALK, MOVE_ITEM, STORAGE_CLOSED})
                      if code != TALK or screen.word(payload, 10) == KEEPER_ID]
            self.assertEqual([code for code, _ in frames], [TALK, MOVE_ITEM, MOVE_ITEM, STORAGE_CLOSED], output)
            # Move: session, target, source, count.
            self.assertEqual([screen.word(frames[1][1], offset) for offset in (2, 4, 6)],
                             [FIRST_VAULT_SLOT + EMPTY_ROW, BREAD_SLOT, 0])
            self.assertEqual([screen.word(frames[2][1], offset) for offset in (2, 4, 6)],
                             [FIRST_VAULT_SLOT + TARGET_ROW, FIRST_VAULT_SLOT + ARROWS_ROW, ARROWS - 1])
            self.assertNotIn("wait_failed", (shots / "service.log").read_text())


if __name__ == "__main__":
    sys.exit(screen.main_in_virtual_display(__file__, CHILD))
