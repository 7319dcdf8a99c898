#!/usr/bin/env python3
"""Every header of the tree compiles alone: a unit that includes only it parses
without errors. A header that leans on what its includer happened to include
first breaks the next file that includes it in another order.

usage: check_headers_alone.py SOURCE_ROOT COMPILE_COMMANDS_JSON

The compiler, language standard, include folders and package defines come from
the build's own compile commands, so the headers see what the build's units see.
Prints each failing header with its first errors; exit status 1 when any fails."""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

# Folders never holding the tree's own headers.
SKIPPED_FOLDERS = {".git", "__pycache__"}


def list_headers(root):
    """The tracked headers of the tree (every .h below it outside build folders)."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.h"], check=True,
                             capture_output=True).stdout.decode()
        headers = [h for h in out.split("\0") if h]
        if headers:
            return sorted(headers)
    except (OSError, subprocess.CalledProcessError):
        pass
    headers = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS and not d.startswith("build")]
        headers += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(".h")]
    return sorted(headers)


def header_flags(commands, root):
    """The compiler and the flags a lone header needs: the standard, the tree's
    root, and the include folders and defines of every unit (a define's first
    value where units differ)."""
    compiler, standard, pairs, defined = None, "-std=c++20", {("-I", root): True}, set()
    for entry in commands:
        if not entry["file"].endswith((".cpp", ".cxx", ".cc")):
            continue
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        compiler = compiler or words[0]
        i = 1
        while i < len(words):
            word = words[i]
            if word.startswith("-std="):
                standard = word
            elif word in ("-isystem", "-I") and i + 1 < len(words):
                pairs[(word, words[i + 1])] = True
                i += 1
            elif word.startswith("-I"):
                pairs[("-I", word[2:])] = True
            elif word.startswith("-D") and len(word) > 2:
                name = word[2:].split("=", 1)[0]
                if name not in defined:
                    defined.add(name)
                    pairs[("-D", word[2:])] = True
            i += 1
    flags = [word for pair in pairs for word in pair]
    return compiler, [standard] + flags


def check_header(compiler, flags, root, header):
    """The first error lines of compiling the header alone, or None."""
    result = subprocess.run([compiler, *flags, "-fsyntax-only", "-x", "c++-header", header], cwd=root,
                            capture_output=True, text=True)
    if result.returncode == 0:
        return None
    errors = [line for line in result.stderr.splitlines() if "error:" in line]
    return "\n".join(errors[:3]) or result.stderr.strip()[:400]


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root, commands_path = os.path.abspath(argv[1]), argv[2]
    with open(commands_path) as f:
        compiler, flags = header_flags(json.load(f), root)
    if compiler is None:
        print(f"{commands_path} holds no C++ unit", file=sys.stderr)
        return 2
    headers = list_headers(root)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda h: check_header(compiler, flags, root, h), headers))
    failures = [(h, r) for h, r in zip(headers, results) if r is not None]
    for header, errors in failures:
        print(f"{header} does not compile alone:\n{errors}")
    print(f"{len(headers) - len(failures)} of {len(headers)} headers compile alone")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
