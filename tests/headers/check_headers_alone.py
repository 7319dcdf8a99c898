#!/usr/bin/env python3
"""Every header of the tree compiles alone: a unit that includes only it parses
without errors. A header that leans on what its includer happened to include
first breaks the next file that includes it in another order.

usage: check_headers_alone.py SOURCE_ROOT COMPILE_COMMANDS_JSON [--jobs N] [--precompiled HEADER...]

The compiler, language standard, include folders and package defines come from
the build's own compile commands, so the headers see what the build's units see.
--precompiled names standard headers that every header then sees precompiled,
as the build's units do; a header still has to include the tree's own headers it
uses. Under clang one front end checks many headers, each as a unit of its own,
so the compiler starts once a batch instead of once a header.
Prints each failing header with its first errors; exit status 1 when any fails."""

import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile

# Folders never holding the tree's own headers.
SKIPPED_FOLDERS = {".git", "__pycache__"}
# Headers one front end checks in a row: large enough that starting the
# compiler costs little beside them, small enough to share out among the jobs.
BATCH_SIZE = 40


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


def precompile(compiler, flags, headers, folder):
    """The flags that make every header see the given standard headers
    precompiled (clang only: nothing for another compiler)."""
    if not compiler_is_clang(compiler):
        return []
    source, output = os.path.join(folder, "standard.h"), os.path.join(folder, "standard.h.pch")
    with open(source, "w") as f:
        f.writelines(f"#include <{header}>\n" for header in headers)
    subprocess.run([compiler, *flags, "-x", "c++-header", source, "-o", output], check=True)
    return ["-include-pch", output]


def compiler_is_clang(compiler):
    result = subprocess.run([compiler, "--version"], capture_output=True, text=True)
    return result.returncode == 0 and "clang" in result.stdout


def front_end_command(compiler, flags, root, probe):
    """The clang front end's command for checking headers, without its input,
    or None where the compiler has no such front end. Left to itself the front
    end keeps each unit's memory until it exits; here it frees it between units."""
    result = subprocess.run([compiler, *flags, "-###", "-fsyntax-only", "-x", "c++-header", probe], cwd=root,
                            capture_output=True, text=True)
    lines = [line for line in result.stderr.splitlines() if '"-cc1"' in line]
    if result.returncode != 0 or len(lines) != 1:
        return None
    words = shlex.split(lines[0])
    if words[-1] != probe:
        return None
    return [word for word in words[:-1] if word != "-disable-free"]


def check_header(compiler, flags, root, header):
    """The first error lines of compiling the header alone, or None."""
    result = subprocess.run([compiler, *flags, "-fsyntax-only", "-x", "c++-header", header], cwd=root,
                            capture_output=True, text=True)
    if result.returncode == 0:
        return None
    errors = [line for line in result.stderr.splitlines() if "error:" in line]
    return "\n".join(errors[:3]) or result.stderr.strip()[:400]


def check_batch(front_end, compiler, flags, root, headers):
    """The errors of each header of the batch (None where it compiles alone).
    The front end checks the batch in one run; only a batch that fails is
    checked again header by header to tell which of them fail."""
    if front_end is not None:
        if subprocess.run([*front_end, *headers], cwd=root, capture_output=True).returncode == 0:
            return [None] * len(headers)
    return [check_header(compiler, flags, root, header) for header in headers]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("commands")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--precompiled", nargs="*", default=[])
    args = parser.parse_args(argv[1:])
    root = os.path.abspath(args.root)
    with open(args.commands) as f:
        compiler, flags = header_flags(json.load(f), root)
    if compiler is None:
        print(f"{args.commands} holds no C++ unit", file=sys.stderr)
        return 2
    headers = list_headers(root)
    with tempfile.TemporaryDirectory() as folder:
        if args.precompiled:
            flags += precompile(compiler, flags, args.precompiled, folder)
        front_end = front_end_command(compiler, flags, root, headers[0]) if headers else None
        batches = [headers[i:i + BATCH_SIZE] for i in range(0, len(headers), BATCH_SIZE)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = [errors for batch in pool.map(lambda b: check_batch(front_end, compiler, flags, root, b), batches)
                       for errors in batch]
    failures = [(h, r) for h, r in zip(headers, results) if r is not None]
    for header, errors in failures:
        print(f"{header} does not compile alone:\n{errors}")
    print(f"{len(headers) - len(failures)} of {len(headers)} headers compile alone")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
