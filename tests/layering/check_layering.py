#!/usr/bin/env python3
"""Fails on an #include "..." that runs from a lower floor of `game` to a higher one.

Usage: check_layering.py SOURCE_ROOT [FOLDER...]
Reads every source file below the production folders (or only below the
given ones) and prints each wrong-way include as file:line: include.

How the floors relate:
- FLOORS lists the floors from the ground up. A folder may include its own
  folder and every folder on a lower floor, never one on a higher floor.
- Folders on one floor may include each other (the world, figures, render
  and environment folders of the game, the pre-game screens and the game
  windows, the client's folders that share a floor), except on a floor
  marked APART: engine/anim, engine/collision and engine/dx9 sit on top of
  engine/core and engine/render and never include each other; only
  engine/start, above them, includes them all.
- game/ has three floors: game/state (the object table, the records, the
  settings and the player's records that every game folder reads) at the
  bottom, the world, figures, render and environment folders on one floor
  above it, and game/play (input, player control, the object update,
  mounts, effects) on top. A lower game folder asks game/play through hooks
  that game/play hands it at start-up, never by an include.
- sound/ sits below the game: it asks the world what it needs (the player's
  place, the zones, the sky, the objects) through hooks that the client
  hands it at start-up, never by an include.
- ui/ is ordered by what builds on what: the framework, then the interface
  manager, then the pre-game screens and game windows on one floor.
- ui/framework/ has four floors: the drawing, text, font, data and control
  basics at the bottom; the template records and their look-ups
  (ui/framework/templates) above them; the widgets, which build their parts
  through a factory interface, above those; and ui/framework/factory, which
  builds widgets and windows from templates, on top.
- "client" stands for the files directly in client/, at the client's top.
- A lower subsystem calls a higher one only through one of NARROW_HEADERS,
  and only from the folders listed beside it.
- The updater shares nothing: it includes only itself and nothing includes it.
- A file below a production folder but in no folder of FLOORS is reported, so
  that a new folder gets its place in the table before it is used.
"""

import os
import re
import sys

TOGETHER, APART = "together", "apart"

FLOORS = [
    ("platform", TOGETHER),
    ("util", TOGETHER),
    ("engine/core engine/render", TOGETHER),
    ("engine/anim engine/collision engine/dx9", APART),
    ("engine/start", TOGETHER),
    ("sound", TOGETHER),
    ("game/state", TOGETHER),
    ("game/world game/figures game/render game/environment", TOGETHER),
    ("game/play", TOGETHER),
    ("ui/framework/core ui/framework/data ui/framework/draw ui/framework/fonts ui/framework/ime ui/framework/text",
     TOGETHER),
    ("ui/framework/templates", TOGETHER),
    ("ui/framework/widgets", TOGETHER),
    ("ui/framework/factory", TOGETHER),
    ("ui/manager", TOGETHER),
    ("ui/pregame ui/windows", TOGETHER),
    ("client/net", TOGETHER),
    ("client/protocol client/guard", TOGETHER),
    ("client/state client/diagnostics", TOGETHER),
    ("client/handlers client/messages", TOGETHER),
    ("client/dispatch", TOGETHER),
    ("client/session client/main_loop client/startup client", TOGETHER),
    ("programs", TOGETHER),
]

# Header of a higher folder -> the lower folders that may call up through it.
NARROW_HEADERS = {
    # The overhead texts of the UI framework: the name plates of figures are
    # built from them.
    "ui/framework/fonts/name_tag.h": ("game/figures",),
    # The interface's figure views: the figures hand the player's portrait
    # and the ridden mount to them.
    "ui/manager/calls/ifm_figure_view.h": ("game/figures",),
    "ui/manager/calls/ifm_mount.h": ("game/figures",),
}

UPDATER = "updater"
# Folders whose sub-folders are floors of their own.
SPLIT_FOLDERS = ("engine", "game", "ui", "ui/framework", "client")
PRODUCTION = ("platform", "util", "engine", "game", "sound", "ui", "client", "programs", UPDATER)
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".inl")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')

FLOOR_OF = {}
APART_FOLDERS = set()
for rank, (folders, relation) in enumerate(FLOORS):
    for folder in folders.split():
        FLOOR_OF[folder] = rank
        if relation == APART:
            APART_FOLDERS.add(folder)


def folder_of(path):
    """The table folder a project path belongs to, or None for an outside header."""
    parts = path.split("/")
    if parts[0] not in PRODUCTION:
        return None
    folder = parts[0]
    for part in parts[1:-1]:
        if folder not in SPLIT_FOLDERS:
            break
        folder += "/" + part
    return folder


def wrong_way(source, target, header):
    """Why including `header` (in folder `target`) from folder `source` is wrong, or None."""
    if source == target:
        return None
    if UPDATER in (source, target):
        return "the updater shares nothing with the other folders"
    if target not in FLOOR_OF:
        return None  # its own file is reported as being on no floor
    below, above = FLOOR_OF[source], FLOOR_OF[target]
    if above < below:
        return None
    if above == below:
        if source in APART_FOLDERS:
            return f"{source} and {target} never include each other"
        return None
    if any(source.startswith(prefix) for prefix in NARROW_HEADERS.get(header, ())):
        return None
    return f"{source} is below {target}"


def check(root, folders=PRODUCTION):
    """Lines describing every fault below the given folders of root, in path order."""
    faults = []
    for top in folders:
        for directory, subfolders, names in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                source = folder_of(path)
                if source != UPDATER and source not in FLOOR_OF:
                    faults.append(f"{path}: {source} is on no floor of the layering table")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
                    for number, line in enumerate(file, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = folder_of(header)
                        reason = target and wrong_way(source, target, header)
                        if reason:
                            faults.append(f"{path}:{number}: {line.strip()}  ({reason})")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2:] or PRODUCTION)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s): the floors are in FLOORS of {__file__}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
