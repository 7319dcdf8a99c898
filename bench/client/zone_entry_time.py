#!/usr/bin/env python3
"""Times zone entry in the real client on a virtual X display: from the
debug.log line "Checking ArenaValid" to "Wld World Initialized.", for the
first zone and for each zone change the stand-in service makes
(--zone-bounce), under three cache states:

  cold       the driver's shader cache and the client's program cache empty
             (a fresh machine, the first run after an install)
  programs   the driver's shader cache empty, the client's program cache kept
             from an earlier run
  warm       both kept from an earlier run

Each program given is run once per state and round, the programs in turn
(paired rounds), and the medians of each entry are printed with the ratio
of each program to the first. Beside each median, in brackets, the part of
it spent before "Loading Grid: " (the interface made and the service's
answers awaited, which no loading or drawing shortens). The machine's load
average is printed with each run, since a loaded machine stretches every
figure.

    bench/client/zone_entry_time.py --game <game> [--game <other game>] \\
        --tools <folder of nif_text> [--rounds 5] [--changes 2]

The driver's cache is Mesa's (MESA_SHADER_CACHE_DIR), the client's lies
under XDG_CACHE_HOME; both point into the work folder.
"""
import argparse
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from virtual_display import start_display

ROOT = pathlib.Path(__file__).resolve().parents[2]
ENTRY_START = "Checking ArenaValid"
ENTRY_END = "Wld World Initialized."
LOADING = "Loading Grid: "
STATES = ("cold", "programs", "warm")


def watch_entries(log, entries, wanted, done):
    """Times the entry lines as the client writes them (it writes each line
    straight to the file) until wanted entries have ended: each entry is its
    time and the part of it before the loading began."""
    seen = 0
    started = loading = None
    while not done.is_set():
        try:
            text = log.read_text(encoding="latin-1")
        except FileNotFoundError:
            text = ""
        now = time.monotonic()
        lines = text.splitlines()[seen:]
        complete = text.endswith("\n")
        for index, line in enumerate(lines):
            if index == len(lines) - 1 and not complete:
                break
            seen += 1
            if line.startswith(ENTRY_START):
                started = loading = now
            elif line.startswith(LOADING) and started is not None:
                loading = now
            elif line.startswith(ENTRY_END) and started is not None:
                entries.append((now - started, loading - started))
                started = None
                if len(entries) == wanted:
                    done.set()
        time.sleep(0.002)


def run_client(game, tools, demo, display, caches, changes, port):
    """One run of the demo; the entry times in seconds, first zone first,
    each with the part before the loading."""
    documents = demo / "documents"
    shutil.rmtree(documents, ignore_errors=True)
    documents.mkdir(parents=True)
    env = dict(os.environ, DISPLAY=display, CONTENT_TOOLS=str(tools), DEMO_ZONE_BOUNCE=str(changes),
               DEMO_TCP_PORT=str(port), DEMO_UDP_PORT=str(port + 1), GAME_AUTO_CLOSE_MS="120000",
               MESA_SHADER_CACHE_DIR=str(caches / "driver"), XDG_CACHE_HOME=str(caches / "user"))
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("MESA_SHADER_CACHE_DISABLE", None)
    entries, done = [], threading.Event()
    log = documents / "Halbrook/Embervale/debug.log"
    watcher = threading.Thread(target=watch_entries, args=(log, entries, changes + 1, done))
    watcher.start()
    run = subprocess.Popen(["bash", str(ROOT / "tools/run_demo.sh"), str(game), str(demo)], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    done.wait(timeout=180)
    done.set()
    watcher.join()
    os.killpg(run.pid, signal.SIGTERM)
    run.wait()
    if len(entries) != changes + 1:
        raise RuntimeError(f"{game}: {len(entries)} of {changes + 1} zone entries seen in {documents}")
    return entries


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", action="append", required=True, type=pathlib.Path)
    parser.add_argument("--tools", required=True, type=pathlib.Path)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--changes", type=int, default=2)
    parser.add_argument("--work", type=pathlib.Path)
    args = parser.parse_args()
    work = args.work or pathlib.Path(tempfile.mkdtemp(prefix="zone_entry_"))
    server, display = start_display()
    port = 21000 + os.getpid() % 20000
    times = {}  # (game, state) -> list of entry-time lists
    try:
        for round_number in range(args.rounds):
            for number, game in enumerate(args.game):
                demo = work / f"demo{number}"
                caches = work / f"caches{number}"
                for state in STATES:
                    if state == "cold":
                        shutil.rmtree(caches, ignore_errors=True)
                    elif state == "programs":
                        shutil.rmtree(caches / "driver", ignore_errors=True)
                    (caches / "driver").mkdir(parents=True, exist_ok=True)
                    (caches / "user").mkdir(parents=True, exist_ok=True)
                    entries = run_client(game.resolve(), args.tools.resolve(), demo, display, caches, args.changes,
                                         port)
                    times.setdefault((number, state), []).append(entries)
                    print(f"round {round_number + 1} game {number} {state}: " +
                          " ".join(f"{t:.3f} ({before:.3f})" for t, before in entries) +
                          f"  load {os.getloadavg()[0]:.1f}", file=sys.stderr, flush=True)
    finally:
        server.terminate()
        server.wait()
    names = ["first zone"] + [f"change {n + 1}" for n in range(args.changes)]
    print(f"median seconds over {args.rounds} rounds [before the loading] (ratio to game 0); "
          f"load average {' '.join(f'{load:.1f}' for load in os.getloadavg())} with {len(os.sched_getaffinity(0))} processors to run on")
    for state in STATES:
        for entry, name in enumerate(names):
            cells = []
            for number in range(len(args.game)):
                runs = times[(number, state)]
                median = statistics.median(run[entry][0] for run in runs)
                before = statistics.median(run[entry][1] for run in runs)
                base = statistics.median(run[entry][0] for run in times[(0, state)])
                cells.append(f"game {number} {median:.3f} [{before:.3f}]" +
                             (f" ({median / base:.2f}x)" if number else ""))
            print(f"{state:9} {name:10} " + "  ".join(cells))
    for number, game in enumerate(args.game):
        print(f"game {number}: {game}")


if __name__ == "__main__":
    main()
