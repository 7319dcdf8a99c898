"""Shader programs: the "shader_programs" kind installs the game shaders'
vertex and pixel programs (shader assembly, "<name>.vsh" and "<name>.psh")
into the folder the game loads them from, checking that each starts with its
version line."""

KEYS = {"kind", "folder", "program"}
PROGRAM_KEYS = {"source"}
VERSION_PREFIX = {".vsh": "vs_", ".psh": "ps_"}


def first_statement(text):
    """The first line of a program that is not blank or a comment."""
    for line in text.splitlines():
        line = line.split(";", 1)[0].split("//", 1)[0].strip()
        if line:
            return line
    return ""


def build(desc, ctx):
    """`folder`: the installation folder of the programs; `[[program]]`:
    `source`, a program file installed under its own file name."""
    ctx.table(desc, (), KEYS)
    folder = ctx.output(desc, (), "folder")
    names = set()
    for index, program in enumerate(ctx.tables(desc.get("program", []), ("program",), PROGRAM_KEYS, PROGRAM_KEYS)):
        where = ("program", index)
        source = ctx.source(program, where, "source")
        name = source.replace("\\", "/").rsplit("/", 1)[-1]
        extension = name[name.rfind("."):].lower() if "." in name else ""
        if extension not in VERSION_PREFIX:
            ctx.fail(where + ("source",), f"'{name}' is neither a .vsh nor a .psh program")
        if name.lower() in names:
            ctx.fail(where + ("source",), f"'{name}' is installed twice")
        names.add(name.lower())
        with open(source, encoding="latin-1") as stream:
            text = stream.read()
        if not first_statement(text).startswith(VERSION_PREFIX[extension]):
            ctx.fail(where + ("source",), f"'{name}' does not start with a {VERSION_PREFIX[extension]} version")
        ctx.write(f"{folder}/{name}", text)
