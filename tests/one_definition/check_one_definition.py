#!/usr/bin/env python3
"""Fails when two places define a class, struct, union or enum of one fully
qualified name within one program.

Usage: check_one_definition.py SOURCE_ROOT
Reads the sources of each program (the client, the updater, each test
program with the client's folders) and prints every qualified name defined in
more than one place, with the places. Two such types share one destructor
and one set of member functions in the program, of which the linker keeps
either. Types in an anonymous namespace, or defined inside a function, are
private to their source and not reported; neither is a file's second
definition of one name (the branches of an #if).
"""

import collections
import os
import re
import sys

CLIENT = ["platform", "util", "engine", "game", "sound", "ui", "client", "programs"]
UPDATER = ["updater"]
# Sources every test program links besides its own folder and the client's.
TEST_SHARED = ["tests/support", "tests/environment"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\[\[|\]\]|\S")
CLASS_KEYS = {"class", "struct", "union", "enum"}


def strip(text):
    """The text without comments, literals and preprocessor lines; lines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        if c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append('""')
            i = j + 1
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out)


def tokens(text):
    line = 1
    for m in re.finditer(r"\n|" + TOKEN.pattern, text):
        if m.group() == "\n":
            line += 1
        else:
            yield m.group(), line


def definitions(text):
    """(qualified name, line) of each type defined outside functions and
    anonymous namespaces."""
    toks = list(tokens(strip(text)))
    found = []
    # Each open brace: ("namespace", names), ("class", names), ("anonymous",) or ("other",).
    scopes = []
    pending = None  # what the next "{" opens
    i = 0
    while i < len(toks):
        tok, line = toks[i]
        if tok == "namespace" and (i == 0 or toks[i - 1][0] != "using"):
            j = i + 1
            names = []
            while j < len(toks) and toks[j][0] not in ("{", ";", "="):
                if toks[j][0] not in ("::", "inline"):
                    names.append(toks[j][0])
                j += 1
            if j < len(toks) and toks[j][0] == "{":
                pending = ("namespace", names) if names else ("anonymous",)
                i = j
                continue
        elif tok == "extern" and i + 2 < len(toks) and toks[i + 1][0] == '""' and toks[i + 2][0] == "{":
            pending = ("namespace", [])
            i += 2
            continue
        elif tok in CLASS_KEYS and all(s[0] in ("namespace", "class") for s in scopes) and \
                (i == 0 or toks[i - 1][0] not in ("<", ",", "(", "friend")):
            j = i + 1
            if tok == "enum" and j < len(toks) and toks[j][0] in ("class", "struct"):
                j += 1
            while j < len(toks) and toks[j][0] in ("[[", "alignas"):
                depth = 0
                while j < len(toks):
                    if toks[j][0] in ("[[", "("):
                        depth += 1
                    elif toks[j][0] in ("]]", ")"):
                        depth -= 1
                        if depth == 0:
                            break
                    j += 1
                j += 1
            name = []
            while j < len(toks) and (re.match(r"[A-Za-z_]", toks[j][0]) or toks[j][0] == "::"):
                if toks[j][0] == "final":
                    j += 1
                    break
                name.append(toks[j][0])
                j += 1
            specialised = j < len(toks) and toks[j][0] == "<"
            k = j
            while k < len(toks) and toks[k][0] not in ("{", ";", "(", "=", ")", ">") or \
                    (k < len(toks) and toks[k][0] == ">" and (specialised or ":" in [t for t, _ in toks[j:k]])):
                k += 1
            if name and k < len(toks) and toks[k][0] == "{" and (k == j or toks[j][0] in (":", "<", "final")):
                parts = "".join(name).split("::")
                if not specialised:
                    found.append(("::".join([n for s in scopes for n in s[1]] + parts), line))
                pending = ("class", parts)
                i = k
                continue
        if tok == "{":
            scopes.append(pending or ("other",))
            pending = None
        elif tok == "}":
            if scopes:
                scopes.pop()
        elif tok == ";":
            pending = None
        i += 1
    return found


def files_below(root, folders):
    for folder in folders:
        for base, dirs, names in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(base, name), root)


def programs(root):
    """Program name -> the folders of its sources."""
    result = {"game": CLIENT, "brenmor": UPDATER}
    tests = os.path.join(root, "tests")
    if os.path.isdir(tests):
        for base, dirs, names in os.walk(tests):
            dirs.sort()
            folder = os.path.relpath(base, root)
            if folder in TEST_SHARED or folder == "tests" or folder.startswith("tests/updater"):
                continue
            if any(n.endswith(".cpp") for n in names) and not any(
                    folder.startswith(other + "/") for other in result if other.startswith("tests/")):
                result[folder] = CLIENT + TEST_SHARED + [folder]
                dirs[:] = []
        if os.path.isdir(os.path.join(tests, "updater")):
            result["tests/updater"] = UPDATER + ["tests/updater"]
    return result


def clashes(root):
    cache = {}

    def of(path):
        if path not in cache:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                cache[path] = definitions(f.read())
        return cache[path]

    reported = set()
    faults = []
    for program, folders in programs(root).items():
        places = collections.defaultdict(dict)
        for path in files_below(root, folders):
            for name, line in of(path):
                places[name].setdefault(path, line)
        for name, where in sorted(places.items()):
            if len(where) > 1:
                spots = tuple(f"{p}:{l}" for p, l in sorted(where.items()))
                if (name, spots) not in reported:
                    reported.add((name, spots))
                    faults.append(f"{name} is defined twice in {program}: " + ", ".join(spots))
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = clashes(argv[1])
    for fault in faults:
        print(fault)
    print(f"{len(faults)} type names defined in more than one place")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
