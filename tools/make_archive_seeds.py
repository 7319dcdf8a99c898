#!/usr/bin/env python3
"""Writes seeds for the archive reader fuzz target in its described form: the
number of directory records, the 284-byte records uncompressed (name, size,
offset, packed size, CRC), then the data area of zlib streams. The harness
packs the directory and sets the CRCs itself. An entry may carry its own two
zlib header bytes instead of the compressor's, for the header check.

Usage: make_archive_seeds.py <fuzz/util/archive_reader.seeds folder>
"""
import os
import struct
import sys
import zlib

ENTRY_SIZE = 284


def described(entries):
    records = bytearray()
    data = bytearray()
    for name, content, level, *header in sorted(entries, key=lambda entry: entry[0].lower()):
        packed = zlib.compress(content, level)
        if header:
            packed = header[0] + packed[2:]
        record = bytearray(ENTRY_SIZE)
        record[:len(name)] = name.encode("latin-1")
        struct.pack_into("<IIII", record, 268, len(content), len(data), len(packed), zlib.crc32(packed))
        records += record
        data += packed
    return bytes([len(entries)]) + bytes(records) + bytes(data)


def main():
    folder = sys.argv[1]
    seeds = {
        "described_three.bin": [("zones.dat", b"[zone1]\nname=Hollow\n", 6), ("music.csv", b"1,track01\n2,track02\n", 9),
                                ("EMPTY.TXT", b"", 6)],
        "described_stored.bin": [("raw.bin", bytes(range(256)) * 4, 0), ("text.txt", b"a" * 300, 1)],
        "described_large.bin": [("big.dat", bytes(i * 7 & 0xFF for i in range(5000)), 6)],
        # Not deflate, a window beyond 32 kB, a preset dictionary, wrong check
        # bits, and a 256-byte window.
        "described_headers.bin": [("method.txt", b"method", 6, b"\x79\x18"), ("window.txt", b"window", 6, b"\x88\x98"),
                                  ("dictionary.txt", b"dictionary", 6, b"\x78\xbb"),
                                  ("check.txt", b"check", 6, b"\x78\x9d"), ("small.txt", b"small", 6, b"\x08\x1d")],
    }
    for file_name, entries in seeds.items():
        with open(os.path.join(folder, file_name), "wb") as out:
            out.write(described(entries))


if __name__ == "__main__":
    main()
