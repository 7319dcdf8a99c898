#!/usr/bin/env python3
"""Keeps each fuzz target's grown corpus as one archive in the tree.

A target's seeds are fuzz/<folder>/<name>.seeds/, the inputs written or made
by hand (crash reproducers among them) under names that say what they hold,
and fuzz/<folder>/<name>.corpus.tar.xz, the inputs that fuzzing runs found,
each named by the SHA-1 of its content as libFuzzer names them. The build
unpacks the archive into its own corpus folder; the short run of each target
replays both.

Usage:
  fuzz_corpus.py merge <archive> <folder>...
      Adds every file of the folders to the archive under the SHA-1 of its
      content (an input already in it is kept once) and rewrites it. The
      archive's bytes depend only on its inputs, so an unchanged corpus leaves
      an unchanged file. Folders that a longer run grew, reduced first with
      libFuzzer's -merge=1 where wanted, go in this way.
  fuzz_corpus.py list <archive>
      Prints the names of the archive's inputs.
"""
import hashlib
import io
import lzma
import os
import sys
import tarfile


def read_archive(path):
    """The inputs of an archive as name -> bytes; none when it does not exist."""
    inputs = {}
    if not os.path.exists(path):
        return inputs
    with tarfile.open(path, "r:xz") as archive:
        for member in archive.getmembers():
            if not member.isfile() or "/" in member.name or member.name.startswith("."):
                raise SystemExit(f"{path}: unexpected member {member.name!r}")
            inputs[member.name] = archive.extractfile(member).read()
    return inputs


def write_archive(path, inputs):
    """Writes the inputs sorted by name with fixed owners, modes and times."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for name in sorted(inputs):
            data = inputs[name]
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mode = 0o644
            info.mtime = 0
            archive.addfile(info, io.BytesIO(data))
    packed = lzma.compress(buffer.getvalue(), preset=6)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(packed)
    os.replace(temporary, path)


def merge(path, folders):
    inputs = read_archive(path)
    before = len(inputs)
    for folder in folders:
        for entry in sorted(os.scandir(folder), key=lambda e: e.name):
            if entry.is_file():
                with open(entry.path, "rb") as f:
                    data = f.read()
                inputs[hashlib.sha1(data).hexdigest()] = data
    write_archive(path, inputs)
    print(f"{path}: {before} -> {len(inputs)} inputs")


def main(argv):
    if len(argv) >= 4 and argv[1] == "merge":
        merge(argv[2], argv[3:])
    elif len(argv) == 3 and argv[1] == "list":
        for name in sorted(read_archive(argv[2])):
            print(name)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
