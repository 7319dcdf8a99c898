"""How long the pre-game steps take end to end on a real X display: the demo
client (tools/run_demo.sh, DEMO_LOGIN_SCREEN=1) against the stand-in game
service on 127.0.0.1, driven by X key and mouse events as the pre-game
on-screen test drives it (its Session), the screen read back as fast as
ImageMagick's import allows.

- log-in to selection: from the Return that presses log-in to the first
  picture of the realm choice, plus from the click on the realm to the first
  picture with the character's figure; the time the player looks at the
  realm choice is left out.
- selection to world: from the click on Play to the first picture after the
  client logged "Wld World Initialized." that differs from the loading
  screen.

Each figure is an upper bound by up to one read-back (its time is reported
as resolution_s). The goal for each is under 2 s.

    GAME=<Release game program> CONTENT_TOOLS=<tools folder> python3 pregame_timings.py [rounds]

Without xvfb-run, xdotool or ImageMagick it exits with 77.
"""
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests/ui/pregame"))
import pregame_onscreen_test as onscreen  # noqa: E402

CHILD = "PREGAME_TIMINGS_CHILD"
# The scene part of the selection screen (left of the slot list, above the
# buttons): the figure stands in it.
SCENE = (slice(40, 680), slice(0, 690))
FIGURE_PIXELS = 2000
TIMEOUT = 60.0


def grab():
    """The screen and the time it took to read."""
    start = time.monotonic()
    shot = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True,
                          timeout=30)
    pixels = np.frombuffer(shot.stdout, dtype=np.uint8)
    if pixels.size != onscreen.SCREEN[0] * onscreen.SCREEN[1] * 3:
        return None, time.monotonic() - start
    return pixels.reshape(onscreen.SCREEN[1], onscreen.SCREEN[0], 3), time.monotonic() - start


def until(start, test, reads):
    """Seconds from start to the first read-back that passes the test."""
    deadline = start + TIMEOUT
    while time.monotonic() < deadline:
        pixels, took = grab()
        reads.append(took)
        if pixels is not None and test(pixels):
            return time.monotonic() - start
    raise AssertionError("the screen did not come up in time")


def realm_choice_shown(pixels):
    """The realm choice's blue panel where the login screen is dark brown."""
    return all(int(pixels[y, x, 2]) > int(pixels[y, x, 0]) + 20 for y, x in ((400, 512), (300, 200)))


def figure_shown(pixels):
    scene = pixels[SCENE]
    return int(np.any(scene != scene[0, 0], axis=2).sum()) > FIGURE_PIXELS


def press(session, point):
    """Moves the pointer to the point, then clicks; the time of the click."""
    onscreen.run("xdotool", "mousemove", str(session.origin[0] + point[0]), str(session.origin[1] + point[1]))
    time.sleep(0.1)
    start = time.monotonic()
    onscreen.run("xdotool", "click", "1")
    return start


class Tester(unittest.TestCase):
    def runTest(self):
        pass


def one_round(shots):
    tester = Tester()
    reads = []
    with tempfile.TemporaryDirectory() as folder:
        session = onscreen.Session(tester, shots, folder)
        try:
            session.keys(*(["BackSpace"] * 6))
            session.type("demo")
            session.keys("Tab")
            session.type("demo")
            start = time.monotonic()
            session.keys("Return")
            to_realm = until(start, realm_choice_shown, reads)
            time.sleep(1.0)
            start = press(session, onscreen.REALM_RURORO)
            to_selection = until(start, figure_shown, reads)
            time.sleep(1.0)
            session.click(session.slot(0))
            loading = None
            start = press(session, onscreen.PLAY)
            deadline = start + TIMEOUT
            while not onscreen.text_in(session.debug, "Wld World Initialized."):
                loading, took = grab()
                reads.append(took)
                if time.monotonic() > deadline:
                    raise AssertionError("the world was not entered")
            to_world = until(start, lambda pixels: loading is None or np.mean(pixels != loading) > 0.05, reads)
        finally:
            session.close()
    return {"login_to_selection_s": to_realm + to_selection, "login_to_realm_choice_s": to_realm,
            "realm_to_selection_s": to_selection, "selection_to_world_s": to_world,
            "resolution_s": max(reads) if reads else 0.0}


def main():
    for tool in ("xvfb-run", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return onscreen.SKIPPED
    if os.environ.get(CHILD) != "1":
        env = dict(os.environ, **{CHILD: "1"})
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {onscreen.SCREEN[0]}x{onscreen.SCREEN[1]}x24", sys.executable,
                   __file__, *sys.argv[1:]]
        return subprocess.run(command, env=env, timeout=1800).returncode
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    shots = pathlib.Path(tempfile.mkdtemp(prefix="pregame_timings_"))
    results = [one_round(shots) for _ in range(rounds)]
    for result in results:
        print(json.dumps({key: round(value, 3) for key, value in result.items()}))
    for key in results[0]:
        values = [result[key] for result in results]
        print(f"{key}: median {statistics.median(values):.3f} worst {max(values):.3f}")
    shutil.rmtree(shots, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
