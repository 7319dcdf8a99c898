"""The virtual X display the client benchmarks run the real client on."""
import os
import subprocess

SCREEN = "1024x768x24"


def start_display():
    """An Xvfb server of SCREEN; returns it and its display name."""
    reading, writing = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writing), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                              pass_fds=(writing,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writing)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(reading, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(reading)
    return server, ":" + number.decode().strip()
