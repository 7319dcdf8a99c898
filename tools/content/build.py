"""Builds an installation from area descriptions. Every area is built into a
staging folder beside the installation, which then replaces the old one in
one rename, so a failed build leaves the previous installation as it was.
Areas whose description, sources, seed, tools and pipeline code are unchanged
are not built again: their files are linked over from the old installation."""
import hashlib
import importlib
import json
import os
import re
import shutil
import tempfile
import tomllib

from .context import Context, DescriptionError
from .scene_writer import SceneWriter

STAMPS = ".content.json"
PACKAGE = os.path.dirname(os.path.abspath(__file__))


def default_descriptions():
    folder = os.path.join(PACKAGE, "areas")
    return sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".toml"))


def kinds():
    """The kind modules: the package's modules that have a build function."""
    found = []
    for name in sorted(os.listdir(PACKAGE)):
        if name.endswith(".py") and not name.startswith("_"):
            module = importlib.import_module(f"{__package__}.{name[:-3]}")
            if callable(getattr(module, "build", None)) and module.__name__ != __name__:
                found.append(name[:-3])
    return found


def _file_digest(path):
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        for block in iter(lambda: source.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def _pipeline_digest(seed, tools):
    """What every area depends on: the pipeline's code, the seed and the built
    tools (by size and time)."""
    digest = hashlib.sha256(f"seed {seed}\n".encode())
    for name in sorted(os.listdir(PACKAGE)):
        if name.endswith(".py"):
            digest.update(name.encode() + _file_digest(os.path.join(PACKAGE, name)).encode())
    for tool in ("nif_text",):
        path = os.path.join(tools or "", tool)
        if tools and os.path.exists(path):
            status = os.stat(path)
            digest.update(f"{tool} {status.st_size} {status.st_mtime_ns}\n".encode())
    return digest.hexdigest()


def _area_digest(pipeline, text, sources):
    digest = hashlib.sha256(pipeline.encode() + text.encode("utf-8"))
    for source in sorted(set(sources)):
        digest.update(source.encode() + (_file_digest(source) if os.path.isfile(source) else "missing").encode())
    return digest.hexdigest()


def _load_stamps(out):
    try:
        with open(os.path.join(out, STAMPS), encoding="utf-8") as stamps:
            return json.load(stamps)
    except (OSError, ValueError):
        return {}


def _parse(path, text):
    try:
        return tomllib.loads(text)
    except tomllib.TOMLDecodeError as error:
        line = re.search(r"line (\d+)", str(error))
        raise DescriptionError(path, int(line.group(1)) if line else 1, f"not TOML: {error}") from None


def _build_area(path, text, staging, seed, tools, scenes):
    desc = _parse(path, text)
    ctx = Context(path, text, staging, seed, tools, scenes)
    kind = desc.get("kind")
    known = kinds()
    if not isinstance(kind, str) or kind not in known:
        ctx.fail(("kind",), f"unknown kind {kind!r} (known: {', '.join(known)})")
    importlib.import_module(f"{__package__}.{kind}").build(desc, ctx)
    return ctx


def _link(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def build(out, descriptions, seed, tools, report=print):
    """Builds the installation folder out; returns the names of the areas
    built (empty when everything was up to date). Raises DescriptionError."""
    out = os.path.abspath(out)
    old = _load_stamps(out)
    pipeline = _pipeline_digest(seed, tools)
    areas = []
    for path in descriptions:
        try:
            with open(path, encoding="utf-8") as description:
                text = description.read()
        except (OSError, UnicodeDecodeError) as error:
            raise DescriptionError(path, 1, f"cannot read the description: {error}") from None
        name = os.path.basename(path)
        if any(name == other for other, _, _, _ in areas):
            raise DescriptionError(path, 1, f"two descriptions named {name}")
        stamp = old.get(name)
        current = (stamp is not None and stamp["digest"] == _area_digest(pipeline, text, stamp["sources"]) and
                   all(os.path.isfile(os.path.join(out, f)) for f in stamp["files"]))
        areas.append((name, path, text, stamp if current else None))
    if all(stamp for _, _, _, stamp in areas) and set(old) == {name for name, _, _, _ in areas}:
        report(f"{out}: up to date")
        return []

    parent = os.path.dirname(out)
    os.makedirs(parent, exist_ok=True)
    staging = tempfile.mkdtemp(prefix=".content-building-", dir=parent)
    built = []
    scenes = SceneWriter(tools)
    try:
        stamps, owners = {}, {}
        for name, path, text, stamp in areas:
            if stamp:
                for relative in stamp["files"]:
                    _link(os.path.join(out, relative), os.path.join(staging, relative))
                files, sources = stamp["files"], stamp["sources"]
            else:
                ctx = _build_area(path, text, staging, seed, tools, scenes)
                files, sources = ctx.written, sorted(set(ctx.sources))
                built.append(name)
                report(f"built {name}: {len(files)} files")
            for relative in files:
                if relative in owners and owners[relative] != name:
                    raise DescriptionError(path, 1, f"'{relative}' is also made by {owners[relative]}")
                owners[relative] = name
            stamps[name] = {"digest": _area_digest(pipeline, text, sources), "files": sorted(set(files)),
                            "sources": sources}
        with open(os.path.join(staging, STAMPS), "w", encoding="utf-8") as out_stamps:
            json.dump(stamps, out_stamps, indent=1, sort_keys=True)
        os.chmod(staging, 0o755)
        retired = None
        if os.path.exists(out):
            retired = tempfile.mkdtemp(prefix=".content-old-", dir=parent)
            os.rename(out, os.path.join(retired, "install"))
        os.rename(staging, out)
        if retired:
            shutil.rmtree(retired)
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise
    finally:
        scenes.close()
    return built
