"""The demo on a real X display: tools/run_demo.sh runs the client in a
virtual X server against the stand-in service; once the world is drawn the
forward key (the Up arrow of the first-run key bindings) is held down
through real X key events. The service receives position reports that move
the player, and the screen around the player changes while walking far more
than while standing. Then the slide keys (Q and E) move the player sideways,
one way and back. Screenshots land in WALK_SHOTS (default
/tmp/walk_shots).

    GAME=<game program> CONTENT_TOOLS=<tools folder> python3 walk_onscreen_test.py

Without xvfb-run or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

import x_display

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHILD = "WALK_ONSCREEN_CHILD"
SKIPPED = 77
SCREEN = (1024, 768)
POSITION_REPORT = "169"
# How long the forward key is held, the time between two shots that are
# compared, and the longest the zone's first frames may take to settle (far
# longer on a loaded machine than the few seconds they take alone).
WALK_SECONDS = 3.0
STILL_SECONDS = 1.0
SETTLE_SECONDS = 20.0
# The rows above the loading screen's picture, black while it shows.
LOADING_BAND = 150
# How long each slide key is held.
SLIDE_SECONDS = 1.5
# The share of the player's region that may still change between two shots
# of a settled view (the water's waves and the creatures walking by).
SETTLED_SHARE = 0.08


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=30)


def first_file(folder, name, deadline):
    """The first file of that name under the folder, waiting until the
    deadline for it to appear; None when it did not."""
    while time.monotonic() < deadline:
        try:
            found = list(folder.rglob(name))
        except OSError:
            # The content build renames its folders while it writes them.
            found = []
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def wait_for_text(path, text, deadline, client):
    while time.monotonic() < deadline and client.poll() is None:
        if path.exists() and text in path.read_text(encoding="latin-1"):
            return True
        time.sleep(0.2)
    return False


def visible_window(deadline):
    """The client's main window: the largest named window shown on the
    display (the root window has no name)."""
    while time.monotonic() < deadline:
        listed = run("xdotool", "search", "--onlyvisible", "--name", ".")
        best = None
        for window in listed.stdout.split():
            geometry = run("xdotool", "getwindowgeometry", "--shell", window)
            values = dict(line.split("=", 1) for line in geometry.stdout.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            size = int(values["WIDTH"]) * int(values["HEIGHT"])
            if best is None or size > best[1]:
                best = (window, size, int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
        if best is not None and best[1] > 100 * 100:
            return best
        time.sleep(0.2)
    return None


def screenshot(window, path):
    """The window's pixels as the X server shows them (height, width, 3),
    also written to path as PNG; None when the screen cannot be read."""
    _, _, x, y, width, height = window
    pixels = x_display.grab(x, y, width, height)
    if pixels is not None:
        x_display.write_png(path, pixels)
    return pixels


def player_region(pixels):
    """The lower middle of the picture, where the camera behind the player
    shows the player's figure and the ground it walks over; the creatures of
    the demo, which walk by themselves, stay near the horizon above it."""
    height, width, _ = pixels.shape
    return pixels[height * 9 // 20:, width // 10:width * 9 // 10].astype(np.int16)


def changed_share(a, b):
    """The share of pixels of the player's region that differ clearly."""
    return float((np.abs(player_region(a) - player_region(b)).max(axis=2) > 24).mean())


def loading_screen(pixels):
    """Whether the shot is the loading screen, which stays up a while after
    the world is entered: black above its picture, where the world shows the
    sky and the interface's windows."""
    return int(pixels[:LOADING_BAND].max()) < 16


def settled_view(window, shots):
    """Two shots a still interval apart once the loading screen has gone and
    the zone's first frames have settled (figures load, the camera swings
    behind the player): the first pair that differs little, or the last pair
    taken before the deadline."""
    deadline = time.monotonic() + SETTLE_SECONDS
    before = screenshot(window, shots / "before.png")
    while True:
        time.sleep(STILL_SECONDS)
        standing = screenshot(window, shots / "standing.png")
        if before is None or standing is None or time.monotonic() > deadline:
            return before, standing
        if not loading_screen(standing) and changed_share(before, standing) < SETTLED_SHARE:
            return before, standing
        before = standing
        shutil.copy(shots / "standing.png", shots / "before.png")


def position_reports(service_log):
    """The (zone x, zone y) of every position report the service received."""
    places = []
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and str(record.get("code")) == POSITION_REPORT:
            payload = bytes.fromhex(record["payload"])
            if len(payload) >= 10:
                places.append((int.from_bytes(payload[6:8], "big"), int.from_bytes(payload[8:10], "big")))
    return places


TEXT_COMMAND = 175


def text_commands(service_log):
    """The texts of the client's text commands the service received."""
    texts = []
    if not service_log.exists():
        return texts
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") == TEXT_COMMAND:
            texts.append(bytes.fromhex(record["payload"])[8:].split(b"\0")[0].decode("latin-1"))
    return texts


def near(pixels, point, colour, tolerance=14):
    """Whether the pixel at the point has the colour, within the tolerance
    on each channel."""
    x, y = point
    return all(abs(int(pixels[y, x, i]) - colour[i]) <= tolerance for i in range(3))


def client_frames(service_log, codes):
    """(code, payload) of the client's stream frames of the codes, in order."""
    frames = []
    if not service_log.exists():
        return frames
    for line in service_log.read_text().splitlines():
        record = json.loads(line)
        if record.get("transport") == "tcp" and record.get("code") in codes:
            frames.append((record["code"], bytes.fromhex(record["payload"])))
    return frames


def word(payload, offset):
    """The big-endian 16-bit word of a payload at the offset."""
    return int.from_bytes(payload[offset:offset + 2], "big")


def start_demo(game, demo, port, auto_close_ms, **demo_settings):
    """tools/run_demo.sh running the client on this display against the
    stand-in service on the two ports from port, in a session of its own;
    demo settings (DEMO_SECONDS, DEMO_REGION) replace the defaults."""
    env = dict(os.environ, GAME_AUTO_CLOSE_MS=str(auto_close_ms), DEMO_SECONDS=str(auto_close_ms // 1000 + 10),
               DEMO_TCP_PORT=str(port),
               DEMO_UDP_PORT=str(port + 1),
               CONTENT_TOOLS=os.environ.get("CONTENT_TOOLS", str(pathlib.Path(game).parent.parent / "tools")))
    env.update({name: str(value) for name, value in demo_settings.items()})
    env.pop("SDL_VIDEODRIVER", None)
    return subprocess.Popen(["bash", str(ROOT / "tools/run_demo.sh"), game, str(demo)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, start_new_session=True)


def stop_demo(client, demo, shots):
    """Ends the demo, keeps the service's and the client's logs (debug and
    critical) beside the shots and returns what the demo printed."""
    if client.poll() is None:
        os.killpg(client.pid, signal.SIGTERM)
    output = client.communicate(timeout=60)[0]
    for log in [demo / "service.log", *demo.rglob("debug.log"), *demo.rglob("critical.log")]:
        if log.exists():
            shutil.copy(log, shots / log.name)
    return output


def shots_folder(variable, default):
    """The folder for a test's screenshots and logs: the environment
    variable's, else the default; made when missing."""
    shots = pathlib.Path(os.environ.get(variable, default))
    shots.mkdir(parents=True, exist_ok=True)
    return shots


class Pointer:
    """Real X pointer moves and left clicks at points given in the client
    window's own coordinates, each followed by the pause the client needs to
    take it."""

    def __init__(self, window):
        self.x, self.y = window[2], window[3]

    def move(self, point):
        run("xdotool", "mousemove", str(self.x + point[0]), str(self.y + point[1]))
        time.sleep(0.3)

    def click(self, point):
        self.move(point)
        run("xdotool", "click", "1")
        time.sleep(1.0)


def world_window(test, demo, client, seconds=120):
    """The client's window once the demo client has entered the world,
    waiting at most the given seconds; the test fails when it does not."""
    deadline = time.monotonic() + seconds
    debug = first_file(demo, "debug.log", deadline)
    test.assertIsNotNone(debug, "the client wrote no debug log")
    test.assertTrue(wait_for_text(debug, "Wld World Initialized.", deadline, client), "the world was not entered")
    window = visible_window(deadline)
    test.assertIsNotNone(window, "no window on the display")
    return window


class WalkOnScreenTest(unittest.TestCase):
    def test_the_forward_key_walks_the_player_on_screen(self):
        game = os.environ["GAME"]
        shots = shots_folder("WALK_SHOTS", "/tmp/walk_shots")
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder)
            client = start_demo(game, demo, 20000 + (os.getpid() * 7) % 20000, 120000)
            try:
                window = world_window(self, demo, client, 120)
                run("xdotool", "mousemove", str(window[2] + window[4] // 2), str(window[3] + window[5] // 2))
                run("xdotool", "windowfocus", "--sync", window[0])
                before, standing = settled_view(window, shots)
                run("xdotool", "keydown", "Up")
                time.sleep(WALK_SECONDS / 2)
                walking = screenshot(window, shots / "walking.png")
                time.sleep(STILL_SECONDS)
                walking_on = screenshot(window, shots / "walking_on.png")
                time.sleep(WALK_SECONDS / 2 - STILL_SECONDS)
                run("xdotool", "keyup", "Up")
                time.sleep(1.0)
                after = screenshot(window, shots / "after.png")
                for shot in (before, standing, walking, walking_on, after):
                    self.assertIsNotNone(shot, "the screen could not be read")
                # Then the slide keys of the first-run bindings, Q and E.
                walked = len(position_reports(demo / "service.log"))
                slides = []
                for key in ("q", "e"):
                    run("xdotool", "keydown", key)
                    time.sleep(SLIDE_SECONDS)
                    run("xdotool", "keyup", key)
                    time.sleep(1.0)
                    slides.append(len(position_reports(demo / "service.log")))
            finally:
                output = stop_demo(client, demo, shots)

            still = changed_share(before, standing)
            moving = changed_share(walking, walking_on)
            print(f"changed share standing {still:.3f}, walking {moving:.3f}, "
                  f"before/after {changed_share(before, after):.3f}")
            self.assertGreater(float(before.std()), 10.0, "the window shows no picture")
            self.assertGreater(moving, 0.03, "the picture does not move while walking")
            self.assertGreater(moving, 2 * still + 0.02, "walking changes no more than standing")
            self.assertGreater(changed_share(before, after), 0.05, "the player did not end elsewhere")

            # The demo player enters facing along +y: forward walks up the
            # zone's y, never faster than running.
            places = position_reports(shots / "service.log")
            self.assertGreaterEqual(len(places), 2, output)
            (x0, y0), (x1, y1) = places[0], places[walked - 1]
            self.assertGreater(y1 - y0, 100, places)
            self.assertLess(y1 - y0, 400 * (WALK_SECONDS + 1), places)
            self.assertLess(abs(x1 - x0), 20, places)
            # Each slide key moves the player sideways, the two opposite ways.
            (xw, yw), (xq, yq), (xe, _) = (places[walked - 1], places[slides[0] - 1], places[slides[1] - 1])
            self.assertGreater(abs(xq - xw), 40, places[walked - 1:])
            self.assertLess(abs(yq - yw), 20, places[walked - 1:])
            self.assertGreater((xq - xw) * (xq - xe), 0, places[walked - 1:])
            self.assertGreater(abs(xe - xq), 40, places[walked - 1:])


def main_in_virtual_display(script, child_variable, timeout=240):
    """Runs the script's unit tests inside a virtual X display of the screen's
    size (the script starts itself again there, marked by the child
    variable); the exit status, 77 when a tool is missing."""
    for tool in ("xvfb-run", "xdotool"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIPPED
    if os.environ.get(child_variable) != "1":
        env = dict(os.environ, **{child_variable: "1"})
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # Keys never repeat: on a loaded machine a typed key may be held down
        # past the repeat delay, and the text would get the letter twice.
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN[0]}x{SCREEN[1]}x24 -r", sys.executable, script]
        # The virtual display may fail to come up when another one takes its
        # number at the same moment; the test then never ran, so try again.
        for _ in range(3):
            child = subprocess.run(command, env=env, stderr=subprocess.PIPE, text=True, timeout=timeout)
            sys.stderr.write(child.stderr)
            if "Xvfb failed to start" not in child.stderr:
                break
        return child.returncode
    result = unittest.main(module="__main__", exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main_in_virtual_display(__file__, CHILD))
