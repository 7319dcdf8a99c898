"""The "cursors" kind: the interface's mouse cursors as cursor files, drawn
from simple shapes (a white figure with a black edge on a clear ground) in one
32-bit picture of 32 by 32 pixels with its hot spot."""
import struct

import numpy as np

KEYS = {"kind", "cursor"}
CURSOR_KEYS = {"path", "shape", "hotspot"}
SIZE = 32

# Each shape but the arrow (a filled triangle) is a list of strokes, segments
# (from, to), that make its figure.
ARROW = "arrow"
STROKES = {
    "updown": [((16, 3), (16, 28)), ((16, 3), (11, 9)), ((16, 3), (21, 9)), ((16, 28), (11, 22)), ((16, 28), (21, 22))],
    "leftright": [((3, 16), (28, 16)), ((3, 16), (9, 11)), ((3, 16), (9, 21)), ((28, 16), (22, 11)), ((28, 16), (22, 21))],
    "diagonal": [((5, 5), (26, 26)), ((5, 5), (5, 12)), ((5, 5), (12, 5)), ((26, 26), (26, 19)), ((26, 26), (19, 26))],
    "fourway": [((16, 3), (16, 28)), ((3, 16), (28, 16)), ((16, 3), (12, 7)), ((16, 3), (20, 7)), ((16, 28), (12, 24)),
                ((16, 28), (20, 24)), ((3, 16), (7, 12)), ((3, 16), (7, 20)), ((28, 16), (24, 12)), ((28, 16), (24, 20))],
}
SHAPES = sorted([ARROW] + list(STROKES))


def _distance_to_segment(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = np.clip(((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy), 0.0, 1.0)
    return np.hypot(px - (ax + t * dx), py - (ay + t * dy))


def figure(shape):
    """Boolean masks (white figure, black edge) of a shape, rows top-down."""
    py, px = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    if shape == ARROW:
        corners = [(1, 1), (1, 22), (15, 16)]
        edges = list(zip(corners, corners[1:] + corners[:1]))
        # Inside: on the same side of all three edges as the third corner.
        inside = np.ones((SIZE, SIZE), bool)
        for (ax, ay), (bx, by) in edges:
            cx, cy = next(c for c in corners if c not in ((ax, ay), (bx, by)))
            side = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
            inside &= side * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) >= 0
        near = np.min([_distance_to_segment(px, py, a, b) for a, b in edges], axis=0)
        edge = inside & (near < 1.3)
        return inside & ~edge, edge
    near = np.min([_distance_to_segment(px, py, a, b) for a, b in STROKES[shape]], axis=0)
    white = near <= 1.0
    return white, (near <= 2.2) & ~white


def cursor_file(shape, hotspot):
    """The bytes of a cursor file with one 32-bit picture of the shape."""
    white, edge = figure(shape)
    bgra = np.zeros((SIZE, SIZE, 4), np.uint8)
    bgra[white] = (255, 255, 255, 255)
    bgra[edge] = (0, 0, 0, 255)
    rows = bgra[::-1]  # bottom-up
    clear = rows[:, :, 3] == 0
    mask = np.packbits(clear, axis=1)  # 32 pixels: 4 bytes a row, whole words already
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, rows.nbytes + mask.nbytes, 0, 0, 0, 0)
    image += rows.tobytes() + mask.tobytes()
    head = struct.pack("<HHH", 0, 2, 1)
    head += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return head + image


def build(desc, ctx):
    """[[cursor]]: a cursor file "path" of the "shape" (arrow, diagonal,
    fourway, leftright, updown) with its "hotspot" [x, y]."""
    ctx.table(desc, (), KEYS, {"cursor"})
    for index, cursor in enumerate(ctx.tables(desc["cursor"], ("cursor",), CURSOR_KEYS, CURSOR_KEYS)):
        where = ("cursor", index)
        shape = ctx.string(cursor, where, "shape")
        if shape not in SHAPES:
            ctx.fail(where + ("shape",), f"'shape' must be one of {', '.join(SHAPES)}")
        hotspot = cursor["hotspot"]
        if not (isinstance(hotspot, list) and len(hotspot) == 2 and
                all(isinstance(v, int) and not isinstance(v, bool) and 0 <= v < SIZE for v in hotspot)):
            ctx.fail(where + ("hotspot",), f"'hotspot' must be [x, y] of 0 to {SIZE - 1}")
        ctx.write(ctx.output(cursor, where, "path"), cursor_file(shape, hotspot))
