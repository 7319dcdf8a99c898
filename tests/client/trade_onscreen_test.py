"""Merchant and trade on a real X display: tools/run_demo.sh runs the client
in a virtual X server against the stand-in service, whose merchant (Tobin
the Trader) and second character (Rowan) stand in front of the player.
Real X mouse events talk to the merchant (a right click on it), buy the
second of its goods, sell the bread from the quick bar (dragged onto the
sell button), close the merchant, drop the healing draught from the quick
bar on Rowan, which opens a trade, and accept it once its wait is over. The
service's log must hold each request in order, and the windows must show
and close on the screen. Screenshots land in TRADE_SHOTS (default
/tmp/trade_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 trade_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import pathlib
import os
import sys
import tempfile
import time
import unittest

import onscreen as screen
from walk_onscreen_test import settled_view

CHILD = "TRADE_ONSCREEN_CHILD"
# Where the demo's default layout and the stand-in's world put things at
# 1024 x 768 once the view has settled.
MERCHANT_AT = (676, 700)
PARTNER_AT = (872, 680)
MERCHANT_ROW_1 = (400, 204)
BUY = (346, 437)
SELL = (450, 437)
MERCHANT_CLOSE = (588, 149)
MERCHANT_INSIDE = (450, 300)
QUICKBAR_BREAD = (825, 742)
QUICKBAR_DRAUGHT = (893, 742)
# A point of the trade window that neither the mount window below it nor
# the character panel the trade opens above it covers.
TRADE_INSIDE = (900, 530)
TRADE_ACCEPT = (762, 455)
# A point of the world away from every window.
WORLD = (400, 500)
# The trade waits this long after every change before it may be accepted.
ACCEPT_WAIT_SECONDS = 3.5
PANEL = (40, 50, 70)
# A point of the chat window, which shows once the loading screen is gone.
CHAT_INSIDE = (300, 700)
INTERFACE_SECONDS = 90
# The stand-in's merchant and partner (tools/standin_service/demo_world.py).
MERCHANT_ID = 400
PARTNER_ID = 401
BREAD_SLOT = 40
DRAUGHT_SLOT = 41
HEALING_DRAUGHT_ENTRY = 1


class TradeOnScreenTest(unittest.TestCase):
    def test_the_player_buys_sells_and_trades_with_the_mouse(self):
        game = os.environ["GAME"]
        shots = screen.shots_folder("TRADE_SHOTS", "/tmp/trade_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            log = demo / "service.log"
            client = screen.start_demo(game, demo, 20000 + (os.getpid() * 11) % 20000, 90000)
            try:
                window = screen.world_window(self, demo, client, 120)

                def at(point):
                    return str(window[2] + point[0]), str(window[3] + point[1])

                def click(point, button="1"):
                    screen.run("xdotool", "mousemove", *at(point))
                    time.sleep(0.3)
                    screen.run("xdotool", "click", button)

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

                def wait_for(code, seconds=10):
                    deadline = time.monotonic() + seconds
                    while time.monotonic() < deadline:
                        frames = screen.client_frames(log, {code})
                        if frames:
                            return frames[-1][1]
                        time.sleep(0.2)
                    return None

                screen.run("xdotool", "mousemove", *at((512, 300)))
                screen.run("xdotool", "windowfocus", "--sync", window[0])
                def panel_at(point):
                    return lambda shot: screen.near(shot, point, PANEL)

                _, entered = screen.shot_until(window, shots / "entering.png", panel_at(CHAT_INSIDE), client,
                                               INTERFACE_SECONDS)
                self.assertTrue(entered, "the interface did not show")
                settled_view(window, shots)

                # On a loaded machine the camera may still be swinging in
                # behind the player: let it settle again and click again.
                for _ in range(3):
                    click(MERCHANT_AT, "3")
                    talk = wait_for(122)
                    if talk is not None:
                        break
                    settled_view(window, shots)
                self.assertIsNotNone(talk, "the client did not talk to the merchant")

                # The window opens when the service's goods arrive, a few
                # frames later on a loaded machine.
                _, merchant_open = screen.shot_until(window, shots / "merchant.png", panel_at(MERCHANT_INSIDE),
                                                     client, 15)
                self.assertTrue(merchant_open, "the merchant window did not open")

                click(MERCHANT_ROW_1)
                click(BUY)
                self.assertIsNotNone(wait_for(120), "the buy did not reach the service")
                time.sleep(1.0)
                screen.screenshot(window, shots / "bought.png")

                drag_from(QUICKBAR_BREAD, MERCHANT_INSIDE)
                click(SELL)
                self.assertIsNotNone(wait_for(121), "the sale did not reach the service")
                time.sleep(1.0)
                screen.screenshot(window, shots / "sold.png")
                click(MERCHANT_CLOSE)

                drag_from(QUICKBAR_DRAUGHT, WORLD)
                click(PARTNER_AT)
                self.assertIsNotNone(wait_for(221), "the item did not reach the partner")
                # The trade window opens on the service's answer, which a
                # loaded machine may draw some frames later.
                _, trading = screen.shot_until(window, shots / "trade.png", panel_at(TRADE_INSIDE), client, 20)
                self.assertTrue(trading, "the trade window did not open")

                time.sleep(ACCEPT_WAIT_SECONDS)
                click(TRADE_ACCEPT)
                self.assertIsNotNone(wait_for(235), "the accept did not reach the service")
                _, closed = screen.shot_until(window, shots / "traded.png",
                                              lambda shot: not screen.near(shot, TRADE_INSIDE, PANEL), client)
                self.assertTrue(closed, "the trade window stayed open")
            finally:
                output = screen.stop_demo(client, demo, shots)

            frames = screen.client_frames(shots / "service.log", {122, 120, 121, 221, 235})
            codes = [code for code, _ in frames]
            self.assertEqual(codes, [122, 120, 121, 221, 235], output)
            by_code = dict(frames)
            self.assertEqual(screen.word(by_code[122], 10), MERCHANT_ID, "talked to someone else")
            self.assertEqual(screen.word(by_code[120], 10), HEALING_DRAUGHT_ENTRY, "bought another entry")
            self.assertEqual(by_code[120][12], 1, "bought more than one")
            self.assertEqual(screen.word(by_code[121], 10), BREAD_SLOT, "sold another slot")
            self.assertEqual(screen.word(by_code[221], 2), PARTNER_ID + 1000, "gave the item to someone else")
            self.assertEqual(screen.word(by_code[221], 4), DRAUGHT_SLOT, "offered another slot")
            self.assertEqual(by_code[235][0], 2, "the trade was not accepted")
            lines = (shots / "service.log").read_text()
            self.assertNotIn("wait_failed", lines)


if __name__ == "__main__":
    sys.exit(screen.main_in_virtual_display(__file__, CHILD))
