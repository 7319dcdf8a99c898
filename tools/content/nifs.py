"""NIF scenes: scene texts (the readable form described in README.md) written
by the C++ tool nif_text through the engine's own object stream, and the
"nifs" kind that writes the scene files of a description."""
import os
import re
import tempfile

from .context import DescriptionError
from .scene_writer import TOOL

KEYS = {"kind", "scene"}
SCENE_KEYS = {"source", "path"}


def _write(ctx, text_path, path):
    target = os.path.join(ctx.install, *path.split("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    status, error = ctx.write_scene(text_path, target)
    if status != 0:
        fault = re.match(r"^(.*):(\d+): (.*)$", error.strip().splitlines()[-1] if error.strip() else "")
        if fault:
            raise DescriptionError(fault.group(1), int(fault.group(2)), fault.group(3))
        raise DescriptionError(text_path, 1, f"{TOOL} failed: {error.strip()}")
    ctx.written.append(path)


def write_scene_file(ctx, source, path):
    """Writes the scene text file to the installation path. OBJ files the
    scene names become sources of the area."""
    with open(source, encoding="latin-1") as scene:
        for name in re.findall(r'^\s*obj\s+"([^"]*)"', scene.read(), re.M):
            ctx.sources.append(os.path.normpath(os.path.join(os.path.dirname(source), name)))
    _write(ctx, source, path)


def write_scene_text(ctx, text, path, where):
    """Writes a scene text made by a module; a fault in it is reported at the
    description's key where."""
    with tempfile.TemporaryDirectory() as folder:
        text_path = os.path.join(folder, "scene.txt")
        with open(text_path, "w", encoding="latin-1") as out:
            out.write(text)
        try:
            _write(ctx, text_path, path)
        except DescriptionError as error:
            ctx.fail(where, f"generated scene line {error.line}: {error.reason}")


def number(value):
    """A number as the scene text writes it."""
    return f"{float(value):.9g}"


def build(desc, ctx):
    """kind = "nifs": each [[scene]] writes the scene text file source (relative
    to the description) to the installation path."""
    ctx.table(desc, (), KEYS, {"scene"})
    for index, scene in enumerate(ctx.tables(desc["scene"], ("scene",), SCENE_KEYS, {"source", "path"})):
        where = ("scene", index)
        path = ctx.output(scene, where, "path")
        if not path.lower().endswith(".nif"):
            ctx.fail(where + ("path",), "a scene is written as .nif")
        write_scene_file(ctx, ctx.source(scene, where, "source"), path)
