"""The "fonts" kind: the font defaults file "fonts/defaults.dat", the font
files it names, copied from sources (for the demo, the Debian package
fonts-dejavu-core), and the font definitions files of the numbered pixel
fonts (a skin set's "data/<name>.dat")."""
from .settings import ini_text

KEYS = {"kind", "defaults", "font", "pixel_font"}
DEFAULTS_KEYS = {"charset", "ttf", "face", "english_face"}
FONT_KEYS = {"source", "path"}
PIXEL_FONT_KEYS = {"file", "slot", "height", "bold", "antialias", "shadow", "colorset", "face"}
PIXEL_FONT_FLAGS = ("bold", "antialias", "shadow")
SLOTS = 16


def pixel_font_files(fonts, ctx):
    """The font definitions files of the [[pixel_font]] entries: for each
    file, its "fontNN" sections in slot order, each of type "gdi" with the
    height, the flags that are set, "colorset" when asked for and a face
    other than the defaults' one."""
    files = {}
    for index, font in enumerate(ctx.tables(fonts, ("pixel_font",), PIXEL_FONT_KEYS, {"file", "slot", "height"})):
        where = ("pixel_font", index)
        path = ctx.output(font, where, "file")
        slot = ctx.integer(font, where, "slot", 0, SLOTS - 1)
        if slot in files.setdefault(path, {}):
            ctx.fail(where + ("slot",), f"slot {slot} of '{path}' is defined twice")
        keys = {"type": "gdi", "height": ctx.integer(font, where, "height", 4, 64)}
        for flag in PIXEL_FONT_FLAGS:
            if ctx.integer(font, where, flag, 0, 1, 0):
                keys[flag] = 1
        if ctx.integer(font, where, "colorset", 0, 1, 0):
            keys["colorset"] = 1
        if "face" in font:
            keys["face"] = ctx.string(font, where, "face")
        files[path][slot] = keys
    return {path: ini_text([(f"font{slot:02d}", slots[slot]) for slot in sorted(slots)])
            for path, slots in files.items()}


def build(desc, ctx):
    """[defaults]: the keys of the "defaults" section (charset, ttf, face,
    english_face); [[font]]: a source font file copied to an installation
    path; [[pixel_font]]: a GDI-kind slot (0 to 15) of a font definitions
    "file" with its "height" and the 0/1 switches bold, antialias, shadow and
    colorset, and a "face" other than the defaults' one."""
    ctx.table(desc, (), KEYS, {"defaults"})
    defaults = ctx.table(desc["defaults"], ("defaults",), DEFAULTS_KEYS)
    keys = {}
    for key in sorted(defaults):
        value = defaults[key]
        if isinstance(value, bool) or not isinstance(value, (int, str)):
            ctx.fail(("defaults", key), f"'{key}' must be a whole number or a text")
        keys[key] = value
    ctx.write("fonts/defaults.dat", ini_text([("defaults", keys)]))
    for index, font in enumerate(ctx.tables(desc.get("font", []), ("font",), FONT_KEYS, {"source", "path"})):
        where = ("font", index)
        with open(ctx.source(font, where, "source"), "rb") as source:
            ctx.write(ctx.output(font, where, "path"), source.read())
    for path, text in pixel_font_files(desc.get("pixel_font", []), ctx).items():
        ctx.write(path, text)
