"""The "interface" kind: the interface's template files, the bitmap fonts they
name (rendered from a TrueType font with the marker conventions the bitmap
font reader scans), the button sheets of their button templates, and the
skin images and button cells of the code-built windows."""
import numpy as np

from .images import tga

KEYS = {"kind", "template", "font", "sheet", "icon_sheet", "panel", "button_cells", "tile"}
TEMPLATE_KEYS = {"source", "path"}
FONT_KEYS = {"source", "size", "path", "width"}
SHEET_KEYS = {"path", "cell", "colors"}
SHEET_STATES = 5
ICON_SHEET_KEYS = {"name", "folder", "hue"}
PANEL_KEYS = {"path", "size", "color", "buttons"}
TILE_KEYS = {"path", "size", "color", "mark"}
PANEL_TITLE_BAR = 18
PANEL_COLOR = [40, 50, 70]
PANEL_EDGE = (150, 140, 120)
PANEL_BUTTON = (70, 60, 45)
BUTTON_CELLS_KEYS = {"path", "normal", "pressed", "source", "labels", "arrows"}
ARROWS = ("up", "down")
# The button cells' sheet: 16 rows of two buttons, each a normal and a
# pressed cell 58 pixels wide (0.2265625 of 256), in a 256 by 256 picture.
CELL_SHEET_SIDE = 256
CELL_ROWS = 16
CELL_WIDTH = 58
CELL_HEIGHT = CELL_SHEET_SIDE // CELL_ROWS
CELL_LABEL_SIZE = 11
ICON_COLUMNS = 10
BIG_ICON = 32
SMALL_ICON = 16

FIRST_GLYPH = 33
LAST_GLYPH = 255


def font_sheet(ttf, size, width):
    """A 32-bit image of the Latin-1 glyphs 33 to 255 of a TrueType font at a
    pixel size, laid out as the bitmap font reader expects: each line of
    glyphs is one clear row, the glyph rows, then a marker row; column 0 is
    opaque only in marker rows; in a marker row each glyph's columns are an
    opaque run (from x = 2, one clear pixel between runs, never touching the
    right edge). A glyph is as wide as its advance. Returns the (height,
    width, 4) array and the advance of each character."""
    from PIL import Image, ImageDraw, ImageFont

    font = ImageFont.truetype(ttf, size)
    ascent, descent = font.getmetrics()
    glyph_rows = ascent + descent
    line = glyph_rows + 1
    advances = {code: max(1, int(round(font.getlength(chr(code))))) for code in range(FIRST_GLYPH, LAST_GLYPH + 1)}
    placed = []
    x, y = 2, 0
    for code in range(FIRST_GLYPH, LAST_GLYPH + 1):
        advance = advances[code]
        if x + advance + 1 >= width:
            x, y = 2, y + line + 1
        placed.append((code, x, y))
        x += advance + 1
    height = 1
    while height < y + line + 1:
        height *= 2
    image = Image.new("RGBA", (width, height), (255, 255, 255, 0))
    for code, x, y in placed:
        cell = Image.new("L", (advances[code], glyph_rows), 0)
        ImageDraw.Draw(cell).text((0, 0), chr(code), font=font, fill=255)
        image.paste(Image.new("RGBA", cell.size, (255, 255, 255, 255)), (x, y + 1), cell)
    pixels = np.array(image, dtype=np.uint8)
    pixels[:, 0:2, 3] = 0
    for code, x, y in placed:
        marker = y + line
        pixels[marker, 0] = (255, 255, 255, 255)
        pixels[marker, x:x + advances[code]] = (255, 255, 255, 255)
    return pixels, advances


def button_sheet(cell, colors):
    """A button sheet of the five states normal, pressed, normal highlit,
    pressed highlit and disabled, one cell each from the top down at x = 0,
    each a bevelled box of its colour. The sheet's sides are powers of two."""
    cell_width, cell_height = cell
    width = 1
    while width < cell_width:
        width *= 2
    height = 1
    while height < cell_height * SHEET_STATES:
        height *= 2
    pixels = np.zeros((height, width, 4), dtype=np.uint8)
    for state, color in enumerate(colors):
        top = state * cell_height
        box = pixels[top:top + cell_height, 0:cell_width]
        box[:, :] = color
        light = np.minimum(np.array(color[:3], dtype=np.int32) + 60, 255).astype(np.uint8)
        dark = (np.array(color[:3], dtype=np.int32) // 2).astype(np.uint8)
        pressed = state in (1, 3)
        box[0, :, :3] = dark if pressed else light
        box[:, 0, :3] = dark if pressed else light
        box[-1, :, :3] = light if pressed else dark
        box[:, -1, :3] = light if pressed else dark
    return pixels


def icon_sheet(size, hue):
    """A 24-bit sheet of 10 by 10 icons of size pixels: each a bevelled tile
    of the sheet's hue, lighter from left to right and top to bottom, with a
    light diamond in its middle, so that every icon of a sheet differs."""
    import colorsys
    pixels = np.zeros((size * ICON_COLUMNS, size * ICON_COLUMNS, 3), dtype=np.uint8)
    centre = (size - 1) / 2.0
    ys, xs = np.mgrid[0:size, 0:size]
    diamond = (np.abs(xs - centre) + np.abs(ys - centre)) <= size * 0.3
    for index in range(ICON_COLUMNS * ICON_COLUMNS):
        row, column = divmod(index, ICON_COLUMNS)
        r, g, b = colorsys.hsv_to_rgb(hue / 360.0, 0.75, 0.35 + 0.06 * row + 0.006 * column)
        tile = np.empty((size, size, 3), dtype=np.uint8)
        tile[:, :] = (int(r * 255), int(g * 255), int(b * 255))
        tile[0, :] = tile[:, 0] = (230, 230, 230)
        tile[-1, :] = tile[:, -1] = (20, 20, 20)
        tile[diamond] = np.minimum(tile[diamond].astype(np.int32) + 110, 255).astype(np.uint8)
        pixels[row * size:(row + 1) * size, column * size:(column + 1) * size] = tile
    return pixels


def panel(size, color, buttons):
    """A code-built window's skin picture: a field of the colour with a
    darker title bar across the top, a light frame, and darker boxes where
    the window answers clicks on its buttons."""
    width, height = size
    pixels = np.empty((height, width, 3), dtype=np.uint8)
    pixels[:, :] = color
    pixels[:PANEL_TITLE_BAR, :] = np.array(color, dtype=np.int32) * 2 // 3
    light = np.minimum(np.array(color, dtype=np.int32) + 70, 255).astype(np.uint8)
    pixels[0, :] = pixels[-1, :] = pixels[:, 0] = pixels[:, -1] = light
    for x, y, w, h in buttons:
        pixels[y:y + h, x:x + w] = PANEL_BUTTON
        pixels[y, x:x + w] = pixels[y + h - 1, x:x + w] = PANEL_EDGE
    return pixels


def tile(size, color, mark):
    """A small square picture: a field of the colour in a lighter frame,
    with a centred box of the mark colour when there is one."""
    pixels = np.empty((size, size, 3), dtype=np.uint8)
    pixels[:, :] = color
    light = np.minimum(np.array(color, dtype=np.int32) + 60, 255).astype(np.uint8)
    pixels[0, :] = pixels[-1, :] = pixels[:, 0] = pixels[:, -1] = light
    if mark is not None:
        pixels[size // 4:size - size // 4, size // 4:size - size // 4] = mark
    return pixels


def bevel(box, color, pressed):
    """Fills an (height, width, 3) box with a colour and a one-pixel bevel:
    light above and left, dark below and right (the other way pressed)."""
    light = np.minimum(np.array(color, dtype=np.int32) + 60, 255).astype(np.uint8)
    dark = (np.array(color, dtype=np.int32) // 2).astype(np.uint8)
    box[:, :] = color
    box[0, :] = box[:, 0] = dark if pressed else light
    box[-1, :] = box[:, -1] = light if pressed else dark


def button_cells(normal, pressed, ttf, labels, arrows):
    """The 256 by 256 sheet of button cells: cell n lies in row n / 2, an even
    cell's normal and pressed looks at x 0 and 58, an odd cell's at 116 and
    174, each 58 by 16 pixels; labels maps a cell number to the text centred
    on both of its looks, arrows to "up" or "down": a triangle as wide as
    most of the cell, which stays a triangle on the narrow buttons that show
    the cell squeezed."""
    from PIL import Image, ImageDraw, ImageFont

    pixels = np.zeros((CELL_SHEET_SIDE, CELL_SHEET_SIDE, 3), dtype=np.uint8)
    for cell in range(2 * CELL_ROWS):
        top = (cell // 2) * CELL_HEIGHT
        left = 0 if cell % 2 == 0 else 2 * CELL_WIDTH
        bevel(pixels[top:top + CELL_HEIGHT, left:left + CELL_WIDTH], normal, False)
        bevel(pixels[top:top + CELL_HEIGHT, left + CELL_WIDTH:left + 2 * CELL_WIDTH], pressed, True)
    image = Image.fromarray(pixels)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(ttf, CELL_LABEL_SIZE)
    ink = (240, 230, 210)
    for cell, text in labels.items():
        top = (cell // 2) * CELL_HEIGHT
        for left in ((0, CELL_WIDTH) if cell % 2 == 0 else (2 * CELL_WIDTH, 3 * CELL_WIDTH)):
            draw.text((left + CELL_WIDTH / 2, top + CELL_HEIGHT / 2), text, font=font, fill=ink, anchor="mm")
    for cell, way in arrows.items():
        top = (cell // 2) * CELL_HEIGHT
        tip, base = (top + 3, top + CELL_HEIGHT - 4) if way == "up" else (top + CELL_HEIGHT - 4, top + 3)
        for left in ((0, CELL_WIDTH) if cell % 2 == 0 else (2 * CELL_WIDTH, 3 * CELL_WIDTH)):
            draw.polygon([(left + 8, base), (left + CELL_WIDTH - 9, base), (left + CELL_WIDTH / 2, tip)], fill=ink)
    return np.array(image, dtype=np.uint8)


def bmp(rgb):
    """A 24-bit bottom-up BMP of an (height, width, 3) array."""
    import struct
    height, width, _ = rgb.shape
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for row in rgb[::-1]:
        line = row[:, [2, 1, 0]].tobytes()
        rows += line + b"\0" * (stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + bytes(rows)


def build(desc, ctx):
    """[[template]]: a template file copied to an installation path;
    [[panel]]: a code-built window's skin picture, a BMP "path" of "size"
    [width, height] in the "color" [r, g, b]; [[button_cells]]: the
    BMP "path" of the code-built windows' button cells in the "normal" and
    "pressed" colours, "labels" (cell number to text) drawn with the
    TrueType "source" and "arrows" (cell number to "up" or "down");
    [[icon_sheet]]: the big (32-pixel) and small (16-pixel) pictures of an
    icon sheet "name" in "folder", tiles of the "hue" (0 to 359);
    [[font]]: a TrueType source rendered at "size" pixels into a bitmap font
    image "path" of "width" pixels (default 256); [[sheet]]: a button sheet
    "path" of five "cell"-sized states in "colors"; [[panel]]: the BMP
    picture "path" of a code-built window of "size" [width, height] in the
    "color" [r, g, b] (by default a dark blue), with button boxes [x, y,
    width, height] in "buttons"; [[tile]]: a square BMP "path" of "size"
    pixels in the "color" with a lighter frame and, given a "mark" colour, a
    centred box of it (the cell pictures of the garden window)."""
    ctx.table(desc, (), KEYS, {"template"})
    for index, template in enumerate(ctx.tables(desc["template"], ("template",), TEMPLATE_KEYS, TEMPLATE_KEYS)):
        where = ("template", index)
        with open(ctx.source(template, where, "source"), "rb") as source:
            ctx.write(ctx.output(template, where, "path"), source.read())
    for index, font in enumerate(ctx.tables(desc.get("font", []), ("font",), FONT_KEYS, {"source", "size", "path"})):
        where = ("font", index)
        size = ctx.integer(font, where, "size", 6, 64)
        width = ctx.integer(font, where, "width", 64, 1024, 256)
        pixels, _ = font_sheet(ctx.source(font, where, "source"), size, width)
        ctx.write(ctx.output(font, where, "path"), tga(pixels))
    for index, sheet in enumerate(ctx.tables(desc.get("sheet", []), ("sheet",), SHEET_KEYS, SHEET_KEYS)):
        where = ("sheet", index)
        cell = sheet["cell"]
        if not (isinstance(cell, list) and len(cell) == 2 and all(isinstance(v, int) and 1 <= v <= 256 for v in cell)):
            ctx.fail(where + ("cell",), "'cell' must be [width, height] of 1 to 256 pixels")
        colors = sheet["colors"]
        if not (isinstance(colors, list) and len(colors) == SHEET_STATES and
                all(isinstance(c, list) and len(c) == 4 and all(isinstance(v, int) and 0 <= v <= 255 for v in c)
                    for c in colors)):
            ctx.fail(where + ("colors",), "'colors' must be five [r, g, b, a] colours of 0 to 255")
        ctx.write(ctx.output(sheet, where, "path"), tga(button_sheet(cell, colors)))
    for index, sheet in enumerate(ctx.tables(desc.get("icon_sheet", []), ("icon_sheet",), ICON_SHEET_KEYS,
                                             ICON_SHEET_KEYS)):
        where = ("icon_sheet", index)
        name = ctx.string(sheet, where, "name")
        folder = ctx.string(sheet, where, "folder")
        hue = ctx.integer(sheet, where, "hue", 0, 359)
        for suffix, size in (("_b", BIG_ICON), ("_s", SMALL_ICON)):
            ctx.write(ctx.install_path(f"{folder}/{name}{suffix}.bmp", where), bmp(icon_sheet(size, hue)))
    for index, entry in enumerate(ctx.tables(desc.get("panel", []), ("panel",), PANEL_KEYS, {"path", "size"})):
        where = ("panel", index)
        size = entry["size"]
        if not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) and 16 <= v <= 1024 for v in size)):
            ctx.fail(where + ("size",), "'size' must be [width, height] of 16 to 1024 pixels")
        color = rgb_color(ctx, entry, where, "color") if "color" in entry else PANEL_COLOR
        buttons = entry.get("buttons", [])
        if not all(isinstance(b, list) and len(b) == 4 and all(isinstance(v, int) and v >= 0 for v in b)
                   and b[0] + b[2] <= size[0] and b[1] + b[3] <= size[1] and b[2] >= 2 and b[3] >= 2
                   for b in buttons):
            ctx.fail(where + ("buttons",), "'buttons' must be [x, y, width, height] boxes inside the panel")
        ctx.write(ctx.output(entry, where, "path"), bmp(panel(size, color, buttons)))
    for index, entry in enumerate(ctx.tables(desc.get("tile", []), ("tile",), TILE_KEYS, {"path", "size", "color"})):
        where = ("tile", index)
        size = ctx.integer(entry, where, "size", 4, 64)
        mark = rgb_color(ctx, entry, where, "mark") if "mark" in entry else None
        ctx.write(ctx.output(entry, where, "path"), bmp(tile(size, rgb_color(ctx, entry, where, "color"), mark)))
    for index, cells in enumerate(ctx.tables(desc.get("button_cells", []), ("button_cells",), BUTTON_CELLS_KEYS,
                                             BUTTON_CELLS_KEYS - {"labels", "arrows"})):
        where = ("button_cells", index)
        numbers = {str(n) for n in range(2 * CELL_ROWS)}
        labels = ctx.table(cells.get("labels", {}), where + ("labels",), numbers)
        texts = {int(cell): ctx.string(labels, where + ("labels",), cell) for cell in labels}
        arrows = ctx.table(cells.get("arrows", {}), where + ("arrows",), numbers)
        ways = {}
        for cell in arrows:
            if arrows[cell] not in ARROWS:
                ctx.fail(where + ("arrows", cell), "an arrow is \"up\" or \"down\"")
            ways[int(cell)] = arrows[cell]
        colors = [rgb_color(ctx, cells, where, key) for key in ("normal", "pressed")]
        ctx.write(ctx.output(cells, where, "path"),
                  bmp(button_cells(*colors, ctx.source(cells, where, "source"), texts, ways)))


def rgb_color(ctx, table, where, key):
    """An [r, g, b] colour of 0 to 255 each."""
    color = table[key]
    if not (isinstance(color, list) and len(color) == 3 and
            all(isinstance(v, int) and not isinstance(v, bool) and 0 <= v <= 255 for v in color)):
        ctx.fail(where + (key,), f"'{key}' must be an [r, g, b] colour of 0 to 255")
    return color
