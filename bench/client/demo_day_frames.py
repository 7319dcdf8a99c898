#!/usr/bin/env python3
"""Times the frames of the real client through the demo day on a virtual X
display at 1024x768: the creatures that come and walk about, the interface,
the rain storm, and the way up to the cold upland (a zone change) with its
snow storm. Only the frames after the world has appeared count: from the
debug.log line "Wld World Initialized." to the next "Checking ArenaValid"
(a zone change) or the end; the first frame of a zone is timed from that
line.

For each frame it takes the wall time from one buffer swap to the next and
the processor time of the client's main thread in between, through
libbench_frame_clock.so (bench/support/frame_clock_preload.cpp) loaded into
the client. Printed are the median, p99 and worst of both, the frames whose
main thread took more than 16 ms, and the slowest main-thread frames with
the seconds since their zone appeared. Each zone's first frame, which holds
the entry handshake with the service and ends as the world appears, is left
out of the wall and main-thread figures; "first walls" and "first mains" are
the longest of its times.

Each program given is run once per round, the programs in turn (paired
rounds), after one untimed run each that fills the driver's shader cache and
the client's program cache (--cold empties both before every run instead).
Each figure is the median over the rounds, with its ratio to the first
program's.

    [taskset -c 2,3] bench/client/demo_day_frames.py --game <game> \\
        [--game <other game>] --tools <folder of nif_text> [--rounds 3]

The day is shortened (--walk, --rain-at, --snow-at, --stay seconds) so that
a run takes under two minutes and still draws 1,000 frames or more on a
loaded machine.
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

from virtual_display import SCREEN, start_display

ROOT = pathlib.Path(__file__).resolve().parents[2]
ENTRY_START = "Checking ArenaValid"
ENTRY_END = "Wld World Initialized."
FRAME_BUDGET_MS = 16.0


def world_frames(clock_file):
    """The frames after each zone appeared as (zone number, seconds since it
    appeared, wall ms, main-thread ms), in order."""
    frames = []
    zone = -1
    last = None  # (wall ns, thread ns) of the last swap or of the zone's appearance
    appeared = 0
    for line in clock_file.read_text().splitlines():
        kind, wall, thread, *text = line.split(" ", 3)
        wall, thread = int(wall), int(thread)
        if kind == "mark":
            if text[0] == ENTRY_END:
                zone += 1
                last = (wall, thread)
                appeared = wall
            elif text[0] == ENTRY_START:
                last = None
        elif last is not None:
            frames.append((zone, (wall - appeared) / 1e9, (wall - last[0]) / 1e6, (thread - last[1]) / 1e6))
            last = (wall, thread)
    return frames


def summary(frames):
    """The figures of one run."""
    def at(values, fraction):
        values = sorted(values)
        return values[int(fraction * (len(values) - 1))]

    # A zone's first frame holds the entry handshake with the service (a
    # settle of one second, the interface drawn unseen within it, then the
    # service's answers) before it draws: the world appears at its end. Its
    # wall and main-thread times are shown apart ("first walls", "first
    # mains", the longest of each).
    firsts = [index for index, frame in enumerate(frames) if index == 0 or frame[0] != frames[index - 1][0]]
    walls = [frame[2] for index, frame in enumerate(frames) if index not in firsts]
    threads = [frame[3] for index, frame in enumerate(frames) if index not in firsts]
    return {"frames": len(frames),
            "wall median": at(walls, 0.5), "wall p99": at(walls, 0.99), "wall worst": max(walls),
            "first walls": max(frames[index][2] for index in firsts),
            "main median": at(threads, 0.5), "main p99": at(threads, 0.99), "main worst": max(threads),
            "first mains": max(frames[index][3] for index in firsts),
            "main over 16": sum(1 for value in threads if value > FRAME_BUDGET_MS)}


def run_client(game, clock, args, demo, caches, port):
    """One run of the demo day; its world frames."""
    documents = demo / "documents"
    shutil.rmtree(documents, ignore_errors=True)
    documents.mkdir(parents=True)
    clock_file = demo / "frames.txt"
    clock_file.unlink(missing_ok=True)
    # Only the client loads the clock, not the content pipeline or the service.
    wrapper = demo / "game"
    wrapper.write_text(f'#!/bin/sh\nLD_PRELOAD="{clock}" FRAME_CLOCK_FILE="{clock_file}" '
                       f'FRAME_CLOCK_MARKS="{ENTRY_START}|{ENTRY_END}" exec "{game}" "$@"\n')
    wrapper.chmod(0o755)
    day_seconds = args.snow_at + args.stay
    env = dict(os.environ, DISPLAY=args.display, CONTENT_TOOLS=str(args.tools), DEMO_TCP_PORT=str(port),
               DEMO_UDP_PORT=str(port + 1), DEMO_SECONDS=str(args.walk), DEMO_RAIN_AT=str(args.rain_at),
               DEMO_SNOW_AT=str(args.snow_at), GAME_AUTO_CLOSE_MS=str(int((day_seconds + args.log_in) * 1000)),
               MESA_SHADER_CACHE_DIR=str(caches / "driver"), XDG_CACHE_HOME=str(caches / "user"))
    for name in ("WAYLAND_DISPLAY", "MESA_SHADER_CACHE_DISABLE", "LD_PRELOAD"):
        env.pop(name, None)
    run = subprocess.Popen(["bash", str(ROOT / "tools/run_demo.sh"), str(wrapper), str(demo)], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        run.wait(timeout=day_seconds + args.log_in + 120)
    except subprocess.TimeoutExpired:
        os.killpg(run.pid, signal.SIGTERM)
        run.wait()
        raise RuntimeError(f"{game}: the demo day did not end; see {demo}")
    frames = world_frames(clock_file) if clock_file.exists() else []
    zones = {frame[0] for frame in frames}
    if len(zones) < 2:
        raise RuntimeError(f"{game}: {len(zones)} zones seen, 2 wanted; see {documents}")
    return frames


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", action="append", required=True, type=pathlib.Path)
    parser.add_argument("--tools", required=True, type=pathlib.Path)
    parser.add_argument("--clock", type=pathlib.Path,
                        help="libbench_frame_clock.so (default: bench/ beside the first game's bin/)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--cold", action="store_true", help="empty the shader and program caches before every run")
    parser.add_argument("--walk", type=float, default=12, help="seconds the creatures walk about")
    parser.add_argument("--rain-at", type=float, default=6, help="seconds into the day the rain storm comes")
    parser.add_argument("--snow-at", type=float, default=40, help="seconds into the day the player goes up")
    parser.add_argument("--stay", type=float, default=35, help="seconds in the cold upland")
    parser.add_argument("--log-in", type=float, default=15, help="seconds allowed for log-in and the first zone")
    parser.add_argument("--worst", type=int, default=10, help="how many of the slowest frames to list")
    parser.add_argument("--work", type=pathlib.Path)
    args = parser.parse_args()
    games = [game.resolve() for game in args.game]
    clock = (args.clock or games[0].parent.parent / "bench/libbench_frame_clock.so").resolve()
    args.tools = args.tools.resolve()
    work = args.work or pathlib.Path(tempfile.mkdtemp(prefix="demo_day_frames_"))
    server, args.display = start_display()
    port = 23000 + os.getpid() % 20000
    figures = {}  # game number -> list of run summaries
    slowest = {}  # game number -> the last round's slowest frames
    try:
        for round_number in range(-1 if not args.cold else 0, args.rounds):
            for number, game in enumerate(games):
                caches = work / f"caches{number}"
                if args.cold:
                    shutil.rmtree(caches, ignore_errors=True)
                (caches / "driver").mkdir(parents=True, exist_ok=True)
                (caches / "user").mkdir(parents=True, exist_ok=True)
                frames = run_client(game, clock, args, work / f"demo{number}", caches, port)
                if round_number < 0:
                    continue
                run = summary(frames)
                figures.setdefault(number, []).append(run)
                slowest[number] = sorted(frames, key=lambda frame: -frame[3])[:args.worst]
                print(f"round {round_number + 1} game {number}: " +
                      ", ".join(f"{key} {value:.2f}" if isinstance(value, float) else f"{key} {value}"
                                for key, value in run.items()), file=sys.stderr, flush=True)
    finally:
        server.terminate()
        server.wait()

    commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    print(f"demo day at {SCREEN.rsplit('x', 1)[0]}, tree {commit}, processors {sorted(os.sched_getaffinity(0))}, "
          f"{'cold' if args.cold else 'warm'} caches")
    print(f"command: {' '.join(sys.argv)}")
    print(f"median over {args.rounds} rounds (ratio to game 0); ms a frame after the world appeared")
    for key in figures[0][0]:
        cells = []
        for number in range(len(games)):
            value = statistics.median(run[key] for run in figures[number])
            base = statistics.median(run[key] for run in figures[0])
            ratio = f" ({value / base:.2f}x)" if number and base else ""
            cells.append(f"game {number} {value:9.2f}{ratio}")
        print(f"{key:13} " + "  ".join(cells))
    for number, game in enumerate(games):
        print(f"game {number}: {game}")
        print(f"  slowest main-thread frames of the last round (zone, seconds since it appeared, wall ms, main ms):")
        for zone, seconds, wall, thread in slowest[number]:
            print(f"    zone {zone} at {seconds:7.3f} s  wall {wall:7.2f}  main {thread:7.2f}")


if __name__ == "__main__":
    main()
