"""What a kind module is given while it builds one area: the staging
installation to write into, the area's random source, the built C++ tools and
checked reads of the description that report faults with file and line."""
import os
import re
import zlib

from .scene_writer import TOOL, SceneWriter


class DescriptionError(Exception):
    """A fault in a description or its sources: file, line and reason."""

    def __init__(self, path, line, reason):
        super().__init__(f"{path}:{line}: {reason}")
        self.path = path
        self.line = line
        self.reason = reason


def key_line(text, path):
    """The line of a TOML key given by its path (table names, array-of-table
    indices and the key), or of the nearest enclosing table or key, or 1."""
    lines = _toml_lines(text)
    path = tuple(path)
    while path:
        if path in lines:
            return lines[path]
        path = path[:-1]
    return 1


def _split_names(dotted):
    """The names of a dotted TOML key, quotes removed."""
    return [name.strip().strip('"').strip("'") for name in re.findall(r'"[^"]*"|\'[^\']*\'|[^.]+', dotted)]


def _toml_lines(text):
    """Every header's and key's path mapped to its line."""
    found = {}
    arrays = {}
    current = ()
    in_string = False
    for number, line in enumerate(text.splitlines(), 1):
        if in_string:
            in_string = line.count('"""') % 2 == 0
            continue
        header = re.match(r"^\s*(\[\[?)\s*([^\]]+?)\s*\]\]?\s*(#.*)?$", line)
        if header:
            names = tuple(_split_names(header.group(2)))
            if header.group(1) == "[[":
                arrays[names] = arrays.get(names, -1) + 1
                for other in list(arrays):
                    if len(other) > len(names) and other[:len(names)] == names:
                        del arrays[other]
            current = ()
            for depth in range(1, len(names) + 1):
                current += (names[depth - 1],)
                if names[:depth] in arrays:
                    current += (arrays[names[:depth]],)
            found.setdefault(current, number)
            continue
        key = re.match(r'^\s*("[^"]*"|[A-Za-z0-9_\-.\']+)\s*=', line)
        if key:
            found.setdefault(current + tuple(_split_names(key.group(1))), number)
            in_string = line.count('"""') % 2 == 1
    return found


class Context:
    """The build of one area. `install` is the staging installation; every
    file is written through `write` so that the build knows what the area
    made. `tools` is the folder of the built C++ tools (nif_text); `scenes`
    the build's scene writer over them."""

    def __init__(self, description_path, text, install, seed, tools, scenes=None):
        self.description_path = description_path
        self.text = text
        self.install = install
        self.seed = seed
        self.tools = tools
        self.scenes = scenes or SceneWriter(tools)
        self.folder = os.path.dirname(os.path.abspath(description_path))
        self.written = []
        self.sources = []

    # Faults -------------------------------------------------------------

    def fail(self, path, reason):
        """Stops the build with the description's file, the line of the key
        at path (a tuple of table names, array indices and the key) and the
        reason."""
        raise DescriptionError(self.description_path, key_line(self.text, path), reason)

    # Checked reads ----------------------------------------------------------

    def table(self, value, path, allowed, required=()):
        """Checks that value is a table whose keys are all allowed and that
        every required key is there; returns it."""
        if not isinstance(value, dict):
            self.fail(path, f"'{_last_name(path)}' must be a table")
        for key in value:
            if key not in allowed:
                self.fail(path + (key,), f"unknown key '{key}' (known: {', '.join(sorted(allowed))})")
        for key in required:
            if key not in value:
                self.fail(path, f"missing key '{key}'")
        return value

    def tables(self, value, path, allowed, required=()):
        """A list of tables (an array of tables), each checked as by table."""
        if not isinstance(value, list):
            self.fail(path, f"'{_last_name(path)}' must be an array of tables")
        return [self.table(item, path + (index,), allowed, required) for index, item in enumerate(value)]

    def integer(self, table, path, key, low, high, default=None):
        value = table.get(key, default)
        if value is None:
            self.fail(path, f"missing key '{key}'")
        if isinstance(value, bool) or not isinstance(value, int):
            self.fail(path + (key,), f"'{key}' must be a whole number")
        if not low <= value <= high:
            self.fail(path + (key,), f"'{key}' = {value} lies outside {low} to {high}")
        return value

    def number(self, table, path, key, low, high, default=None):
        value = table.get(key, default)
        if value is None:
            self.fail(path, f"missing key '{key}'")
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            self.fail(path + (key,), f"'{key}' must be a number")
        if not low <= value <= high:
            self.fail(path + (key,), f"'{key}' = {value} lies outside {low} to {high}")
        return float(value)

    def string(self, table, path, key, default=None):
        value = table.get(key, default)
        if value is None:
            self.fail(path, f"missing key '{key}'")
        if not isinstance(value, str):
            self.fail(path + (key,), f"'{key}' must be a text")
        return value

    def source(self, table, path, key):
        """A source file named by the description, relative to its folder;
        it must exist. The build notes it so that a change rebuilds the area."""
        name = self.string(table, path, key)
        full = os.path.normpath(os.path.join(self.folder, name))
        if not os.path.isfile(full):
            self.fail(path + (key,), f"source file '{name}' not found")
        self.sources.append(full)
        return full

    def output(self, table, path, key):
        """An installation path named by the description's key."""
        return self.install_path(self.string(table, path, key), path + (key,))

    def install_path(self, name, where):
        """Checks an installation path: relative, inside the installation,
        with '/' between folders."""
        parts = name.split("/")
        if not name or name.startswith("/") or "\\" in name or any(p in ("", ".", "..") for p in parts):
            self.fail(where, f"'{name}' is not a relative path inside the installation")
        return name

    # Randomness ------------------------------------------------------------

    def random(self, purpose):
        """A random source that depends only on the build's seed, the area's
        file name and the purpose, so that the same inputs give the same bytes
        whatever else the build holds."""
        import numpy as np  # only areas that build need it; an up-to-date check does not

        area = os.path.basename(self.description_path)
        return np.random.default_rng([self.seed, zlib.crc32(area.encode()), zlib.crc32(purpose.encode())])

    # Output ------------------------------------------------------------------

    def write(self, relative, content):
        """Writes bytes (or Latin-1 text) to an installation path."""
        if isinstance(content, str):
            content = content.encode("latin-1")
        target = os.path.join(self.install, *relative.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(content)
        self.written.append(relative)

    def write_scene(self, text_path, target):
        """Writes a scene text file as the NIF file target with nif_text;
        returns (status, fault) as the tool reports them."""
        if self.scenes.program() is None:
            raise DescriptionError(self.description_path, 1,
                                   f"the tool '{TOOL}' is not built in {self.tools} (pass --tools)")
        return self.scenes.write(text_path, target)


def _last_name(path):
    names = [part for part in path if not isinstance(part, int)]
    return names[-1] if names else "description"
