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
external options window. There the owner presses the garden button: the
service opens the garden store and its garden placement window, which shows
the cottage's garden points. The owner picks up the flower planter from the
backpack (the I key's panel) and clicks a garden point: the service
receives the placement (code 12: the backpack slot, the house, the garden
point and the orientation of an unturned item) and answers with the new
garden entry and the planter gone from the backpack; a click on the placed
item removes it again (code 13: its garden point, the house, form 1), the
planter comes back and is placed once more. Back in the external options
window the owner steps the roof on and buys it: the service receives the
list index of the chosen roof. The service has also opened the cottage's
door, and its lights are on: the chimney smokes and the windows glow. The
steps share one client, in this order. Screenshots land in HOUSE_SHOTS
(default /tmp/house_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 house_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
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
import house_records  # noqa: E402
import x_display  # noqa: E402
from pregame_session import frames  # noqa: E402
from onscreen import (first_file, main_in_virtual_display, run, screenshot, shot_until, shots_folder,  # noqa: E402
                      start_demo, stop_demo, visible_window, wait_for_count)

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
EXTERIOR_CANCEL = (PANEL_WIDTH // 2 + 4 + 29, 230 + 8)
NEXT_ROOF_INDEX = 2
TITLE_BAR_POINT = (60, 8)
TITLE_BAR_POINT_LEFT = (20, 8)
GUEST_LEVEL = 2
ENTER_HOUSE = 0
HOUSING_REGION_SECONDS = 40
# The longest the options window may take to show once the housing region is
# entered (three seconds and a few frames alone).
OPTIONS_WINDOW_SECONDS = 30
# The client closes itself after these seconds from its start, should a run
# hang; the test closes it when done.
SESSION_SECONDS = 180
# The smoke shows against the day's blue sky: the demo's day runs a third as
# fast as its own, so that dusk comes three minutes after the start, after
# the last step even on a busy two-core machine.
DAY_RATE = 240
# The external options window's garden button (below the nine rows and the
# purchase button), the garden placement window's width, its close box and
# the middle of the cell of a garden point: point p is row p / 16 + 1 and
# column p % 16 + 1 of a grid drawn from the bottom right.
GARDEN_BUTTON = (250 + 29, 266 - 3 + 8)
GARDEN_WIDTH = 374
GARDEN_CLOSE_BOX = (GARDEN_WIDTH - 5, 5)
GARDEN_POINT = 17
# The garden store's merchant window opens where the interface's merchant
# window stands (see trade_onscreen_test.py): its close box.
MERCHANT_CLOSE = (588, 149)


def garden_cell(point):
    return 347 - 20 * (point % 16 + 1) + 10, 364 - 20 * (point // 16 + 1) + 10


# The character panel the I key opens (see inventory_onscreen_test.py): its
# picture colour and size, and the backpack rows from slot 40 on.
CHARACTER_PANEL = (34, 42, 60)
CHARACTER_PANEL_SIZE = (200, 450)
BACKPACK_ROW = (20, 278 + 8)
BACKPACK_ROW_STEP = 17
FIRST_BACKPACK_SLOT = 40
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


def panel_of_width(pixels, width):
    """The top-left corner of a house window of that width, from the first
    row of its title bar; None when no bar is that wide."""
    match = np.all(pixels == TITLE_BAR, axis=2)
    for top in np.flatnonzero(match.sum(axis=1) > 100):
        if top > 0 and match[top - 1].sum() > 100:
            continue
        xs = np.flatnonzero(match[top])
        for bar in np.split(xs, np.flatnonzero(np.diff(xs) > 1) + 1):
            if abs(bar.size - (width - 2)) <= 4:
                return int(bar[0]) - 1, int(top) - 1
    return None


def title_bar_corners(pixels):
    """The top-left corners of the house windows whose title bars show at
    least their left end."""
    match = np.all(pixels == TITLE_BAR, axis=2)
    corners = []
    for top in np.flatnonzero(match.sum(axis=1) > 40):
        if top > 0 and match[top - 1].sum() > 40:
            continue
        xs = np.flatnonzero(match[top])
        for bar in np.split(xs, np.flatnonzero(np.diff(xs) > 1) + 1):
            if bar.size > 40:
                corners.append((int(bar[0]) - 1, int(top) - 1))
    return corners


def character_panel_origin(pixels):
    """The character panel's top-left corner from the bounding box of its
    picture's colour; None when it is not shown."""
    near = np.abs(pixels.astype(np.int16) - np.array(CHARACTER_PANEL, dtype=np.int16)).max(axis=2) <= 3
    ys, xs = np.nonzero(near)
    if xs.size == 0 or abs(xs.max() - xs.min() + 2 - CHARACTER_PANEL_SIZE[0]) > 8:
        return None
    return int(xs.min()) - 1, int(ys.max()) + 2 - CHARACTER_PANEL_SIZE[1]


def wait_for_messages(service_log, code, deadline, count=1):
    found = []
    while time.monotonic() < deadline:
        found = frames(service_log, code)
        if len(found) >= count:
            return found
        time.sleep(0.2)
    return found


class HousingSession:
    """One run of the demo moved into the housing region. Entered, it waits
    until the client is in the region and the service has opened the house
    options window; left, it ends the demo and keeps what the demo printed
    (in output, and beside the shots under the given name)."""

    def __init__(self, test, shots, output_name, port_factor):
        self.test = test
        self.shots = shots
        self.output_name = output_name
        self.port = 20000 + (os.getpid() * port_factor) % 20000
        self.output = ""

    def __enter__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.demo = pathlib.Path(self.folder.name)
        self.service_log = self.demo / "service.log"
        self.client = start_demo(os.environ["GAME"], self.demo, self.port, SESSION_SECONDS * 1000, DEMO_SECONDS=3,
                                 DEMO_REGION=house_records.HOUSING_REGION, DEMO_DAY_RATE=DAY_RATE)
        try:
            deadline = time.monotonic() + 150
            debug = first_file(self.demo, "debug.log", deadline)
            self.test.assertIsNotNone(debug, "the client wrote no debug log")
            self.test.assertTrue(wait_for_count(debug, "Wld World Initialized.", 2, deadline, self.client),
                                 "the housing region was not entered")
            self.window = visible_window(deadline)
            self.test.assertIsNotNone(self.window, "no window on the display")
            # The house is placed a few frames after its record; the service
            # opens the options window three seconds later.
            self.wait_for_options_window(time.monotonic() + OPTIONS_WINDOW_SECONDS)
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def wait_for_options_window(self, deadline):
        """Waits until a house window shows, and a second more for the
        client to take clicks on it, or until the deadline has passed."""
        while time.monotonic() < deadline and self.client.poll() is None:
            pixels = x_display.grab(*self.window[2:6])
            if pixels is not None and panel_origin(pixels) is not None:
                time.sleep(1.0)
                return
            time.sleep(0.3)

    def log_tail(self):
        """The end of the client's debug log so far, for a failure's message."""
        logs = list(self.demo.rglob("debug.log"))
        return logs[0].read_text(encoding="latin-1")[-2000:] if logs else "the client wrote no debug log"

    def __exit__(self, *exception):
        self.output = stop_demo(self.client, self.demo, self.shots)
        (self.shots / self.output_name).write_text(self.output)
        self.folder.cleanup()
        return False


class HouseOnScreenTest(unittest.TestCase):
    """The steps run in the order of their names on one client, moved into
    the housing region before the first and closed after the last."""

    def click(self, window, origin, point):
        x = window[2] + origin[0] + point[0]
        y = window[3] + origin[1] + point[1]
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        run("xdotool", "click", "1")
        time.sleep(1.0)

    def shot_until(self, window, path, holds):
        return shot_until(window, path, holds, self.session.client)

    def click_for(self, window, origin, point, service_log, code, count=1):
        """Clicks and waits until the service has received count frames of
        the code; the frames it has."""
        self.click(window, origin, point)
        return wait_for_messages(service_log, code, time.monotonic() + 10, count)

    def click_until(self, window, origin, point, service_log, code, accept, tries=4):
        """Clicks until the service has received a frame of the code whose
        payload the test accepts (a click lost under load is repeated); the
        accepted payloads."""
        for _ in range(tries):
            self.click(window, origin, point)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                found = [p for p in frames(service_log, code) if accept(p)]
                if found:
                    return found
                time.sleep(0.2)
        return []

    def wait_for_garden(self, window, path, other, seconds=15):
        """The garden placement window's origin once it is shown. It opens
        behind the house windows: a click on the visible left end of a title
        bar that is not the other window's raises it."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            pixels = screenshot(window, path)
            if pixels is None:
                return None
            origin = panel_of_width(pixels, GARDEN_WIDTH)
            if origin is not None:
                return origin
            for corner in title_bar_corners(pixels):
                if corner != other:
                    self.click(window, corner, TITLE_BAR_POINT_LEFT)
                    origin = panel_of_width(screenshot(window, path), GARDEN_WIDTH)
                    if origin is not None:
                        return origin
            time.sleep(0.5)
        return None

    def place_planter(self, window, garden_origin, service_log, shots, count=1, tries=3):
        """Opens the backpack, picks up the planter, clicks the garden point
        and closes the backpack, until the service has count placements; the
        placements it has."""
        for attempt in range(tries):
            run("xdotool", "windowfocus", "--sync", window[0])
            run("xdotool", "key", "--delay", "150", "i")
            time.sleep(2.0)
            pixels = screenshot(window, shots / f"house_backpack_{count}_{attempt}.png")
            panel = None if pixels is None else character_panel_origin(pixels)
            if panel is not None:
                row = (BACKPACK_ROW[0], BACKPACK_ROW[1]
                       + BACKPACK_ROW_STEP * (house_records.PLANTER_SLOT - FIRST_BACKPACK_SLOT))
                self.click(window, panel, row)
                cell = garden_cell(GARDEN_POINT)
                run("xdotool", "mousemove", str(window[2] + garden_origin[0] + cell[0] - 20),
                    str(window[3] + garden_origin[1] + cell[1]))
                time.sleep(0.5)
                self.click(window, garden_origin, cell)
                screenshot(window, shots / f"house_garden_placing_{count}_{attempt}.png")
            found = wait_for_messages(service_log, house_records.GARDEN_PLACEMENT, time.monotonic() + 5, count)
            run("xdotool", "key", "--delay", "150", "i")
            time.sleep(1.0)
            if len(found) >= count:
                return found
        return []

    @classmethod
    def setUpClass(cls):
        cls.shots = shots_folder("HOUSE_SHOTS", "/tmp/house_shots")
        cls.session = HousingSession(cls(), cls.shots, "demo_output.txt", 7)
        cls.session.__enter__()
        cls.window = cls.session.window
        cls.log = cls.session.service_log
        cls.exterior_origin = None

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)
        print(cls.session.output[-2000:])

    def test_1_the_owner_changes_a_permission_and_buys_a_carpet(self):
        window, log, shots = self.window, self.log, self.shots
        options = screenshot(window, shots / "house_options.png")
        self.assertIsNotNone(options, "the screen could not be read")
        origin = panel_origin(options)
        self.assertIsNotNone(origin, "the house options window is not shown")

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
        again, _ = self.shot_until(window, shots / "house_options_again.png", lambda shot: panel_origin(shot) is not None)
        origin = panel_origin(again)
        self.assertIsNotNone(origin, "the options window is not shown after the permissions")
        options_origin = origin
        friend_requests = self.click_for(window, origin, FRIENDS_BUTTON, log,
                                         house_records.FRIEND_LIST_REQUEST)
        listed, _ = self.shot_until(window, shots / "house_friends_opened.png",
                                    lambda shot: panel_origin(shot) is not None)
        origin = panel_origin(listed)
        self.click(window, origin, TITLE_BAR_POINT)
        friends = screenshot(window, shots / "house_friends.png")
        self.click(window, origin, CLOSE_BUTTON)
        origin = options_origin
        # The interior purchase brings the external options window.
        self.click(window, origin, FIRST_CARPET_NEXT)
        purchases = self.click_for(window, origin, PURCHASE_BUTTON, log, house_records.APPEARANCE_PURCHASE)
        exterior, _ = self.shot_until(window, shots / "house_exterior.png", lambda shot: panel_origin(shot) is not None)
        type(self).exterior_origin = panel_origin(exterior)
        output = self.session.log_tail()

        self.assertTrue(requests, output)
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
        self.assertIsNotNone(self.exterior_origin, "the external options window is not shown")

        # The cottage stands behind the window: its walls and roof fill the
        # middle of the view above the ground.
        middle = options[150:200, 300:700].astype(np.int16)
        self.assertGreater(float(middle.std()), 8.0, "the view above the window shows no house")

    def test_2_the_owner_places_and_removes_a_garden_item(self):
        window, log, shots = self.window, self.log, self.shots
        exterior_origin = self.exterior_origin
        self.assertIsNotNone(exterior_origin, "the external options window is not shown")
        garden_asked = self.click_until(window, exterior_origin, GARDEN_BUTTON, log, house_records.TARGET,
                                        lambda p: p[:3] == bytes([0, house_records.HOUSE_NUMBER, 0]))
        garden_origin = self.wait_for_garden(window, shots / "house_garden.png", exterior_origin)
        self.assertIsNotNone(garden_origin, "the garden placement window is not shown")
        placements = self.place_planter(window, garden_origin, log, shots)
        time.sleep(2.0)
        placed_window = screenshot(window, shots / "house_garden_placed_window.png")
        self.click(window, garden_origin, garden_cell(GARDEN_POINT))
        removals = wait_for_messages(log, house_records.GARDEN_REMOVAL, time.monotonic() + 10)
        time.sleep(1.0)
        # The removal gave the planter back: it is placed again.
        replaced = self.place_planter(window, garden_origin, log, shots, 2)
        time.sleep(1.0)
        self.click(window, garden_origin, GARDEN_CLOSE_BOX)
        self.click(window, (0, 0), MERCHANT_CLOSE)
        time.sleep(1.0)
        screenshot(window, shots / "house_garden_planted.png")

        self.assertTrue(garden_asked, "the garden button sent nothing")
        self.assertTrue(placements, "the service did not receive the garden placement")
        slot, target, point, orientation = house_records.placement(placements[0])
        self.assertEqual((slot, target, point, orientation),
                         (house_records.PLANTER_SLOT, house_records.HOUSE_NUMBER, GARDEN_POINT, 3), placements[0].hex())
        self.assertTrue(removals, "the service did not receive the removal")
        self.assertEqual(house_records.removal(removals[0]), (GARDEN_POINT, house_records.HOUSE_NUMBER, 1),
                         removals[0].hex())
        self.assertIsNotNone(placed_window)
        self.assertEqual(len(replaced), 2, "the removed planter did not come back to the backpack")
        self.assertEqual(house_records.placement(replaced[1]), house_records.placement(placements[0]))

    def test_3_the_owner_buys_a_roof_and_the_lights_are_on(self):
        window, log, shots = self.window, self.log, self.shots
        origin = self.exterior_origin
        self.assertIsNotNone(origin, "the external options window is not shown")
        self.click(window, origin, ROOF_NEXT)
        stepped = screenshot(window, shots / "house_exterior_stepped.png")
        purchases = self.click_for(window, origin, EXTERIOR_PURCHASE, log, house_records.APPEARANCE_PURCHASE, 2)

        def lights_on(shot):
            return (glowing_pixels(shot[PANES]) > 500 and smoke_pixels(shot[ABOVE_THE_CHIMNEY]) > 500
                    and float(shot[DOORWAY][..., 0].mean()) > 90.0)

        bought, _ = self.shot_until(window, shots / "house_bought.png", lights_on)

        self.assertIsNotNone(stepped)
        self.assertEqual(len(purchases), 2, "the service did not receive the roof purchase")
        self.assertEqual(house_records.purchased_choices(purchases[1]), [NEXT_ROOF_INDEX], purchases[1].hex())
        # The lights are on: the panes glow and the chimney smokes.
        self.assertIsNotNone(bought)
        self.assertGreater(glowing_pixels(bought[PANES]), 500, "the cottage's windows do not glow")
        self.assertGreater(smoke_pixels(bought[ABOVE_THE_CHIMNEY]), 500, "no smoke above the chimney")
        self.assertGreater(float(bought[DOORWAY][..., 0].mean()), 90.0, "the door is still closed")


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
