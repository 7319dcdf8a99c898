"""Player housing on a real X display: tools/run_demo.sh runs the client in a
virtual X server against the stand-in service, which moves the player by a
zone change into the housing region (DEMO_REGION 6). There the owner's
cottage stands on its lot, and the service makes it the current house and
opens its internal options window. With real X mouse clicks the owner opens
the house permissions window (the service is asked for the permissions),
brings it to the front by its title bar, grants the Guest level "Enter
House", accepts and closes it: the service receives the saved permission
record. The owner then opens the friend permissions list: the service
answers its request with three entries, which the list shows. Back in the
options window, filled with the service's carpet choices, the owner steps
the first floor's carpet on and buys it: the service receives the list index
of the chosen carpet, and offers the exterior upgrades, which open the
external options window. There the owner steps the roof on and buys it: the
service receives the list index of the chosen roof. The service has also
opened the cottage's door, and its lights are on: the chimney smokes and the
windows glow. Screenshots land in HOUSE_SHOTS (default /tmp/house_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 house_onscreen_test.py

Without xvfb-run, xdotool or ImageMagick's import it exits with 77 (skipped).
"""
import os
import pathlib
import sys
import tempfile
import time
import unittest

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "standin_service"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "ui" / "pregame"))
import house_records  # noqa: E402
from pregame_onscreen_test import frames  # noqa: E402
from walk_onscreen_test import (first_file, main_in_virtual_display, run, screenshot, shots_folder,  # noqa: E402
                                start_demo, stop_demo, visible_window)

CHILD = "HOUSE_ONSCREEN_CHILD"
# The house windows' skin picture (tools/content/areas/interface.toml): its
# title bar colour, and where the windows' buttons and boxes lie on it.
TITLE_BAR = (24, 29, 42)
PANEL_WIDTH = 380
PERMISSION_BUTTON = (250 + 29, 198 + 102 - 3 + 8)
FRIENDS_BUTTON = (250 + 29, 198 + 129 - 3 + 8)
ENTER_HOUSE_BOX = (230, 248 + 4 + 5)
ACCEPT_BUTTON = (PANEL_WIDTH // 2 - 59 + 29, 396 + 8)
CLOSE_BUTTON = (PANEL_WIDTH // 2 + 1 + 29, 396 + 8)
# The options window's first floor carpet tab: its right arrow, and the
# purchase button below the tabs.
FIRST_CARPET_NEXT = (340 + 8, 42 + 8)
PURCHASE_BUTTON = (10 + 29, 42 + 6 * 18 + 20 + 8)
# The carpet after the bought one in the service's list: "Blue carpet".
NEXT_CARPET_INDEX = 2
# The external options window: the roof row's right arrow and the purchase
# button below the nine rows; the roof after the cottage's is the
# service's third choice.
ROOF_NEXT = (340 + 8, 50 + 8)
EXTERIOR_PURCHASE = (PANEL_WIDTH // 2 - 60 + 29, 230 + 8)
NEXT_ROOF_INDEX = 2
TITLE_BAR_POINT = (60, 8)
GUEST_LEVEL = 2
ENTER_HOUSE = 0
HOUSING_REGION_SECONDS = 40
# Where the cottage's window panes and its chimney smoke show once the
# options window is gone: rows and columns of the view. The smoke's column
# runs from the chimney's top (row 165) upwards, its puffs rising and
# fading, so the whole column is looked at, left of the titles window.
PANES = (slice(250, 340), slice(350, 600))
ABOVE_THE_CHIMNEY = (slice(0, 165), slice(575, 640))
# The closed door covers this part of the front wall in dark wood; opened,
# it swings off it and the wall shows.
DOORWAY = (slice(370, 395), slice(490, 540))


def glowing_pixels(pixels):
    """Pixels of the panes' warm glow."""
    r, g, b = (pixels[..., i].astype(np.int16) for i in range(3))
    return int(((r > 230) & (g > 200) & (b < 180)).sum())


def smoke_pixels(pixels):
    """Grey pixels against the blue sky."""
    r, b = pixels[..., 0].astype(np.int16), pixels[..., 2].astype(np.int16)
    return int(((b - r < 60) & (r > 100)).sum())


def wait_for_count(path, text, count, deadline, client):
    """Waits until the file holds the text count times."""
    while time.monotonic() < deadline and client.poll() is None:
        if path.exists() and path.read_text(encoding="latin-1").count(text) >= count:
            return True
        time.sleep(0.2)
    return False


def panel_origin(pixels):
    """The top-left corner of the uppermost house window, found from the
    right end of its title bar (windows of the interface may cover its left
    end): the title bar lies inside a one-pixel frame."""
    match = np.all(pixels == TITLE_BAR, axis=2)
    rows = np.flatnonzero(match.sum(axis=1) > 100)
    if rows.size == 0:
        return None
    top = int(rows[0])
    right = int(np.flatnonzero(match[top])[-1])
    return right + 2 - PANEL_WIDTH, top - 1


def wait_for_messages(service_log, code, deadline, count=1):
    found = []
    while time.monotonic() < deadline:
        found = frames(service_log, code)
        if len(found) >= count:
            return found
        time.sleep(0.2)
    return found


class HouseOnScreenTest(unittest.TestCase):
    def click(self, window, origin, point):
        x = window[2] + origin[0] + point[0]
        y = window[3] + origin[1] + point[1]
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        run("xdotool", "click", "1")
        time.sleep(1.0)

    def click_for(self, window, origin, point, service_log, code, count=1):
        """Clicks and waits until the service has received count frames of
        the code; the frames it has."""
        self.click(window, origin, point)
        return wait_for_messages(service_log, code, time.monotonic() + 10, count)

    def test_the_owner_changes_a_permission_of_the_standing_house(self):
        game = __import__("os").environ["GAME"]
        shots = shots_folder("HOUSE_SHOTS", "/tmp/house_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 7) % 20000, 90000, DEMO_SECONDS=3,
                                DEMO_REGION=house_records.HOUSING_REGION)
            try:
                deadline = time.monotonic() + 150
                debug = first_file(demo, "debug.log", deadline)
                self.assertIsNotNone(debug, "the client wrote no debug log")
                self.assertTrue(wait_for_count(debug, "Wld World Initialized.", 2, deadline, client),
                                "the housing region was not entered")
                window = visible_window(deadline)
                self.assertIsNotNone(window, "no window on the display")
                # The house is placed a few frames after its record; the
                # service opens the options window three seconds later.
                time.sleep(8)
                options = screenshot(window, shots / "house_options.png")
                self.assertIsNotNone(options, "the screen could not be read")
                origin = panel_origin(options)
                self.assertIsNotNone(origin, "the house options window is not shown")

                log = demo / "service.log"
                requests = self.click_for(window, origin, PERMISSION_BUTTON, log, house_records.PERMISSIONS_REQUEST)
                # The permissions window opens behind the options window,
                # its title bar above it: a click there raises it.
                opened = screenshot(window, shots / "house_permissions_opened.png")
                origin = panel_origin(opened)
                self.click(window, origin, TITLE_BAR_POINT)
                permissions = screenshot(window, shots / "house_permissions.png")
                self.click(window, origin, ENTER_HOUSE_BOX)
                saves = self.click_for(window, origin, ACCEPT_BUTTON, log, house_records.PERMISSIONS_SAVE)
                screenshot(window, shots / "house_saved.png")
                self.click(window, origin, CLOSE_BUTTON)
                origin = panel_origin(screenshot(window, shots / "house_options_again.png"))
                self.assertIsNotNone(origin, "the options window is not shown after the permissions")
                options_origin = origin
                friend_requests = self.click_for(window, origin, FRIENDS_BUTTON, log,
                                                 house_records.FRIEND_LIST_REQUEST)
                time.sleep(1.0)
                listed = screenshot(window, shots / "house_friends_opened.png")
                origin = panel_origin(listed)
                self.click(window, origin, TITLE_BAR_POINT)
                friends = screenshot(window, shots / "house_friends.png")
                self.click(window, origin, CLOSE_BUTTON)
                origin = options_origin
                self.click(window, origin, FIRST_CARPET_NEXT)
                purchases = self.click_for(window, origin, PURCHASE_BUTTON, log, house_records.APPEARANCE_PURCHASE)
                time.sleep(1.5)
                exterior = screenshot(window, shots / "house_exterior.png")
                origin = panel_origin(exterior)
                self.assertIsNotNone(origin, "the external options window is not shown")
                self.click(window, origin, ROOF_NEXT)
                stepped = screenshot(window, shots / "house_exterior_stepped.png")
                purchases = self.click_for(window, origin, EXTERIOR_PURCHASE, log,
                                           house_records.APPEARANCE_PURCHASE, 2)
                time.sleep(1.0)
                bought = screenshot(window, shots / "house_bought.png")
            finally:
                output = stop_demo(client, demo, shots)
                (shots / "demo_output.txt").write_text(output)

        self.assertTrue(requests, output[-2000:])
        self.assertEqual(int.from_bytes(requests[0][2:4], "big"), house_records.HOUSE_NUMBER)
        self.assertIsNotNone(permissions)
        self.assertTrue(saves, "the service did not receive the saved permissions")
        level, house, record = house_records.saved_permissions(saves[0])
        self.assertEqual((level, house), (GUEST_LEVEL, house_records.HOUSE_NUMBER))
        self.assertEqual(record[ENTER_HOUSE], 1, record.hex())
        self.assertEqual(sum(record) - record[ENTER_HOUSE], 0, record.hex())
        self.assertTrue(purchases, "the service did not receive the carpet purchase")
        self.assertEqual(house_records.purchased_choices(purchases[0]), [NEXT_CARPET_INDEX], purchases[0].hex())
        self.assertTrue(friend_requests, "the service was not asked for the friend list")
        self.assertEqual(int.from_bytes(friend_requests[0][2:4], "big"), house_records.HOUSE_NUMBER)
        self.assertIsNotNone(friends)
        self.assertIsNotNone(stepped)
        self.assertEqual(len(purchases), 2, "the service did not receive the roof purchase")
        self.assertEqual(house_records.purchased_choices(purchases[1]), [NEXT_ROOF_INDEX], purchases[1].hex())

        # The lights are on: the panes glow and the chimney smokes.
        self.assertIsNotNone(bought)
        self.assertGreater(glowing_pixels(bought[PANES]), 500, "the cottage's windows do not glow")
        self.assertGreater(smoke_pixels(bought[ABOVE_THE_CHIMNEY]), 500, "no smoke above the chimney")
        self.assertGreater(float(bought[DOORWAY][..., 0].mean()), 90.0, "the door is still closed")

        # The cottage stands behind the window: its walls and roof fill the
        # middle of the view above the ground.
        middle = options[150:200, 300:700].astype(np.int16)
        self.assertGreater(float(middle.std()), 8.0, "the view above the window shows no house")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
