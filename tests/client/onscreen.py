"""What the on-screen tests share: the demo (tools/run_demo.sh: content,
stand-in service and client) run on a virtual X display inside the test's
own process tree, the client's window found and shot, real X input through
xdotool, and the service's log read for what the client sent.

A test script calls main_in_virtual_display(__file__, CHILD): it starts
itself again inside xvfb-run and runs its unit tests there; without xvfb-run
or xdotool it exits with 77 (skipped).
"""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import time
import unittest

import x_display

ROOT = pathlib.Path(__file__).resolve().parents[2]
SKIPPED = 77
SCREEN = (1024, 768)
TEXT_COMMAND = 175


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


def wait_for_count(path, text, count, deadline, client):
    """Waits until the file holds the text count times."""
    while time.monotonic() < deadline and client.poll() is None:
        if path.exists() and path.read_text(encoding="latin-1").count(text) >= count:
            return True
        time.sleep(0.2)
    return False


def wait_until(predicate, seconds, client, pause=0.2):
    """Waits at most the seconds, while the client runs, until the
    predicate holds; whether it did."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and client.poll() is None:
        if predicate():
            return True
        time.sleep(pause)
    return False


def shot_until(window, path, holds, client, seconds=10):
    """Screenshots of the window, each written to path, until one shows what
    holds asks of it: a loaded machine draws what a key or click changes
    some frames later. The last shot and whether it held."""
    last = [None]

    def taken():
        last[0] = screenshot(window, path)
        return last[0] is not None and holds(last[0])

    held = wait_until(taken, seconds, client, pause=0.3)
    return last[0], held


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


def grab_window(window):
    """The window's pixels as the X server shows them (height, width, 3);
    None when the screen cannot be read."""
    _, _, x, y, width, height = window
    return x_display.grab(x, y, width, height)


def screenshot(window, path):
    """The window's pixels as grab_window reads them, also written to path
    as PNG."""
    pixels = grab_window(window)
    if pixels is not None:
        x_display.write_png(path, pixels)
    return pixels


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
    # The test set names the frame pacing library (tests/preload) that keeps
    # the client's frames at most 20 a second.
    pacing = os.environ.get("DEMO_FRAME_PACING_LIBRARY")
    if pacing:
        env["LD_PRELOAD"] = pacing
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
