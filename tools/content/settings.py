"""Settings and tables as text: the "settings" kind writes INI-style settings
files and CSV tables into the installation, either loose or packed into an
archive."""
import tomllib

from . import archives, figures

KEYS = {"kind", "files", "tables", "archive"}
TABLE_KEYS = {"path", "header", "rows", "copies"}
ARCHIVE_KEYS = {"path", "entries", "figure_tables"}


def ini_text(sections):
    """Settings text of (section, {key: value}) pairs."""
    return "".join(f"[{name}]\n" + "".join(f"{key}={value}\n" for key, value in keys.items())
                   for name, keys in sections)


def csv_text(header_lines, rows):
    """A table: its header lines, then one comma-separated line per row."""
    lines = list(header_lines) + [",".join(_cell(value) for value in row) for row in rows]
    return "".join(line + "\n" for line in lines)


def _cell(value):
    if isinstance(value, float):
        return f"{value:g}"
    return str(value)


def copied_rows(rows, copies, ctx, where):
    """The rows with, for each [source, first, last] of the copies, a copy of
    the row whose first cell is source under every id first to last."""
    by_id = {row[0]: row for row in rows if row}
    made = list(rows)
    for copy in copies:
        if (not isinstance(copy, list) or len(copy) != 3 or not all(isinstance(value, int) for value in copy)
                or copy[0] not in by_id or copy[1] > copy[2]):
            ctx.fail(where, "each copy must be [source row id, first id, last id] with first <= last")
        made += [[number] + by_id[copy[0]][1:] for number in range(copy[1], copy[2] + 1)]
    return made


def build(desc, ctx):
    """[files] maps installation paths to their text; [[tables]] give a path,
    header lines and rows, and optionally copies, [source row id, first id,
    last id] each, adding the source row again under those ids; [[archive]] packs some of them: path and the
    entries (installation paths written by this description), which then are
    not written loose, and optionally figure_tables, a figures description
    whose tables join the archive."""
    ctx.table(desc, (), KEYS)
    made = {}
    files = ctx.table(desc.get("files", {}), ("files",), set(desc.get("files", {})))
    for name in files:
        made[ctx.install_path(name, ("files", name))] = ctx.string(files, ("files",), name).encode("latin-1")
    for index, table in enumerate(ctx.tables(desc.get("tables", []), ("tables",), TABLE_KEYS, {"path", "rows"})):
        where = ("tables", index)
        path = ctx.output(table, where, "path")
        header = table.get("header", [])
        rows = table["rows"]
        if not isinstance(header, list) or not all(isinstance(line, str) for line in header):
            ctx.fail(where + ("header",), "'header' must be a list of texts")
        if not isinstance(rows, list) or not all(isinstance(row, list) for row in rows):
            ctx.fail(where + ("rows",), "'rows' must be a list of lists")
        copies = table.get("copies", [])
        if not isinstance(copies, list):
            ctx.fail(where + ("copies",), "'copies' must be a list of [source, first, last]")
        rows = copied_rows(rows, copies, ctx, where + ("copies",))
        made[path] = csv_text(header, rows).encode("latin-1")
    packed = set()
    for index, archive in enumerate(ctx.tables(desc.get("archive", []), ("archive",), ARCHIVE_KEYS,
                                               {"path", "entries"})):
        where = ("archive", index)
        entries = archive["entries"]
        if not isinstance(entries, list) or not entries:
            ctx.fail(where + ("entries",), "'entries' must be a list of paths of this description")
        for entry in entries:
            if entry not in made:
                ctx.fail(where + ("entries",), f"'{entry}' is not a file of this description")
        packed_entries = [(entry.rsplit("/", 1)[-1], made[entry]) for entry in entries]
        if "figure_tables" in archive:
            with open(ctx.source(archive, where, "figure_tables"), "rb") as described:
                packed_entries += figures.table_entries(tomllib.load(described), ctx)
        archives.write_archive(ctx, ctx.output(archive, where, "path"), packed_entries)
        packed.update(entries)
    for path, content in made.items():
        if path not in packed:
            ctx.write(path, content)

