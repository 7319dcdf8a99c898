#!/usr/bin/env python3
"""Writes the minimal demo installation of the client: main.dat, user.dat,
paths.dat and the zone archive "zones/zones.mpk" (its "zones.dat" names the
demo regions, their expansion and their entry music), plus empty user folders
beside it. It ships no localized string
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
import struct
import sys
import zlib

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
sound=1
last_slot=-1
[resolution]
item1=2
"""

PATHS_DAT = """[paths]
settings=Demo
"""

# Region 1 is where a character without a stored region enters; realm 2's
# start region 100 borrows its music through "proxy_region", realm 3's start
# region 200 plays track 12 with the Ashcrown content.
ZONES_DAT = """[region001]
expansion=2
entry_music=mp3_Enter_Demo
[region100]
proxy_region=1
[region200]
entry_music=mp3_Enter_Demo
Ashcrown_entry_music=12
"""

MPK_ENTRY_SIZE = 284


def mpk(archive_name, entries):
    """A packed archive: 5 zero bytes, the 16-byte header scrambled by XOR
    with each byte's index, the archive's name, the directory of 284-byte
    entries sorted by lower-case name, then the entries, each a zlib stream."""
    directory = bytearray()
    data = bytearray()
    for name, content in sorted(entries, key=lambda entry: entry[0].lower()):
        packed = zlib.compress(content, 6)
        record = bytearray(MPK_ENTRY_SIZE)
        record[:len(name)] = name.encode("latin-1")
        struct.pack_into("<IIII", record, 268, len(content), len(data), len(packed), zlib.crc32(packed))
        directory += record
        data += packed
    packed_name = zlib.compress(archive_name.encode("latin-1"), 6)
    packed_directory = zlib.compress(bytes(directory), 6)
    header = struct.pack("<IIII", zlib.crc32(packed_directory), len(packed_directory), len(packed_name),
                         len(entries))
    header = bytes(byte ^ index for index, byte in enumerate(header))
    return bytes(5) + header + packed_name + packed_directory + bytes(data)


def write_bytes(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(content)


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
    write_bytes(os.path.join(install, "zones", "zones.mpk"),
                mpk("zones.mpk", [("zones.dat", ZONES_DAT.encode("latin-1"))]))
    for folder in ("appdata", "documents"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    print(install)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
