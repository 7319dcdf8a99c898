"""The "fonts" kind: the font defaults file "fonts/defaults.dat" and the font
files it names, copied from sources (for the demo, the Debian package
fonts-dejavu-core)."""
from .settings import ini_text

KEYS = {"kind", "defaults", "font"}
DEFAULTS_KEYS = {"charset", "ttf", "face", "english_face"}
FONT_KEYS = {"source", "path"}


def build(desc, ctx):
    """[defaults]: the keys of the "defaults" section (charset, ttf, face,
    english_face); [[font]]: a source font file copied to an installation
    path."""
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
