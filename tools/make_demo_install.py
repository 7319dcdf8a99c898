#!/usr/bin/env python3
"""Writes the minimal demo installation of the client: main.dat, user.dat,
paths.dat and a localized string table, plus empty user folders beside it.

    python3 tools/make_demo_install.py <folder>

Run the client from the installation folder with the user folders pointed
into the demo folder:

    cd <folder>/install && GAME_APPDATA_DIR=<folder>/appdata \\
        GAME_DOCUMENTS_DIR=<folder>/documents <build>/bin/game

Headless, add SDL_VIDEODRIVER=dummy GAME_AUTO_CLOSE_MS=2000 so that the
window closes itself after two seconds.
"""
import os
import sys

MAIN_DAT = """[files]
language=0
[socket]
protocol=tcp
address=127.0.0.1
stream_port=10622
sid=0
[international]
codepage=1252
"""

USER_DAT = """[main]
windowed=1
sound=0
last_slot=-1
[resolution]
item1=2
"""

PATHS_DAT = """[paths]
settings=Demo
"""

# Rows 1 onwards; the start-up asks for rows 2047 and 2048 (second-instance
# question), which stay empty here so that the built-in texts apply.
STRINGS = [
    "Embervale",
    "Log in",
    "Quit",
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="latin-1", newline="\n") as out:
        out.write(text)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    root = os.path.abspath(argv[1])
    install = os.path.join(root, "install")
    write(os.path.join(install, "main.dat"), MAIN_DAT)
    write(os.path.join(install, "user.dat"), USER_DAT)
    write(os.path.join(install, "paths.dat"), PATHS_DAT)
    write(os.path.join(install, "language", "game_strings.dat"), "\n".join(STRINGS) + "\n")
    for folder in ("appdata", "documents"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    print(install)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
