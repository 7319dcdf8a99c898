#!/usr/bin/env python3
"""Writes the minimal demo installation of the client: main.dat, user.dat,
paths.dat, plus empty user folders beside it. It ships no localized string
table: a table's rows past its last line read as empty texts, so without a
complete table the client runs in its built-in language.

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
    for folder in ("appdata", "documents"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    print(install)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
