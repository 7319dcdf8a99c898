"""The demo end to end, headless: tools/run_demo.sh builds the installation,
starts the stand-in service and runs the client, which logs in, enters the
demo zone, draws its frames and closes itself. The world build leaves its
marks 1 to 6 in world.log and the zone-entry lines in order in debug.log.
The installation holds every file the client asks for: critical.log stays
empty and no archive search fails.

    GAME=<game program> python3 world_view_test.py
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


# The leak checker's own tracer, which stops every thread at the client's
# exit, can crash while threads are still ending on a loaded machine. That
# says nothing of the client, so such a run is made once more.
TRACER_CRASH = "Tracer caught signal"


# The client closes itself this long after its start: time to enter the world
# and draw it on two cores that three on-screen tests share.
AUTO_CLOSE_MS = "20000"


def run_demo(game, demo):
    port = 20000 + os.getpid() % 20000
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", GAME_AUTO_CLOSE_MS=AUTO_CLOSE_MS, DEMO_SECONDS="4",
               DEMO_TCP_PORT=str(port), DEMO_UDP_PORT=str(port + 1),
               CONTENT_TOOLS=os.environ.get("CONTENT_TOOLS", str(pathlib.Path(game).parent.parent / "tools")))
    env.pop("DISPLAY", None)
    # In a session of its own, as the on-screen tests' demos run: where the
    # kernel weighs each session as one, the client then gets its share of a
    # busy machine beside all the other tests together and enters the world
    # before it closes itself.
    return subprocess.run(["bash", str(ROOT / "tools/run_demo.sh"), game, str(demo)], env=env,
                          capture_output=True, text=True, timeout=240, start_new_session=True)


class WorldViewTest(unittest.TestCase):
    def test_the_demo_zone_is_entered_and_drawn_headless(self):
        game = os.environ["GAME"]
        with tempfile.TemporaryDirectory() as folder:
            demo = pathlib.Path(folder) / "first"
            run = run_demo(game, demo)
            if TRACER_CRASH in run.stdout + run.stderr:
                demo = pathlib.Path(folder) / "again"
                run = run_demo(game, demo)
            self.assertIn("The client ended with status 0", run.stdout, run.stdout + run.stderr)

            world_logs = list((demo / "appdata").rglob("world.log"))
            self.assertEqual(len(world_logs), 1)
            self.assertEqual(world_logs[0].read_text().split(), ["1", "2", "3", "4", "5", "6"])

            critical = next((demo / "documents").rglob("critical.log")).read_text(encoding="latin-1")
            self.assertEqual(critical, "", "the client missed files of the installation")
            self.assertEqual(re.findall(r"^Search for .* failed$", run.stdout, re.MULTILINE), [])

            debug = next((demo / "documents").rglob("debug.log")).read_text(encoding="latin-1")
            at = 0
            for line in ["Connected to Service.\n", "Loading Grid: [1]\n", "*** Loading Zone #1 [zone001]\n",
                         "Before WldCreateTerrainWorld\n", "After WldCreateTerrainWorld\n",
                         "Before WldSetupRegionNIFS\n", "After WldSetupRegionNIFS\n", "Before WldUpdateWorldLOD\n",
                         "After WldUpdateWorldLOD\n", "Wld World Initialized.\n", "Time to WldDestroyWorld: "]:
                found = debug.find(line, at)
                self.assertNotEqual(found, -1, f"{line!r} missing after offset {at}:\n{debug}")
                at = found + len(line)


if __name__ == "__main__":
    sys.exit(unittest.main())
