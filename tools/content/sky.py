"""Skies: the sky files packed into the sky archive of the sky folder and
their textures (clouds, stars, sun, moon, skyline, rain splash, snow flake)
drawn with numpy. A sky file is written from compact colour descriptions:
each phase of a canopy or cloud section gives its zenith, the horizon colour
of its east and west sides and its nadir; the four rings run from the zenith
colour (ring 1 a quarter of the way) to the horizon colour (ring 4)."""
import numpy as np

from . import archives, images, settings

KEYS = {"kind", "folder", "archive", "texture", "sky"}
TEXTURE_KEYS = {"path", "shape", "size", "colors"}
SKY_KEYS = {"name", "main", "canopy", "clouds", "lights", "stars", "skyline", "rain", "snow", "celestial"}
PHASES = ("dawn", "day", "dusk", "night")
WEATHERS = ("clear", "stormy")
GRADIENT_KEYS = {"zenith", "east", "west", "nadir"}
LIGHT_KEYS = {"ambient", "dynamic", "fog", "ambient_amount", "dynamic_amount"}
RING_SHARES = (0.25, 0.5, 0.75, 1.0)


def build(desc, ctx):
    """kind = "sky": `folder` (installation folder of the sky data, also the
    files' data_path), `archive` (the archive name in it), [[texture]] (`path`
    in the folder, `shape` of SHAPES, `size`, `colors`) and [[sky]] files."""
    ctx.table(desc, (), KEYS, {"folder", "archive"})
    folder = ctx.string(desc, (), "folder")
    for index, texture in enumerate(ctx.tables(desc.get("texture", []), ("texture",), TEXTURE_KEYS,
                                               {"path", "shape", "size"})):
        where = ("texture", index)
        shape = ctx.string(texture, where, "shape")
        if shape not in SHAPES:
            ctx.fail(where + ("shape",), f"unknown shape '{shape}' (known: {', '.join(SHAPES)})")
        size = ctx.integer(texture, where, "size", 4, 1024)
        colors = [tuple(c) for c in texture.get("colors", [[255, 255, 255, 255]])]
        path = ctx.string(texture, where, "path")
        ctx.write(f"{folder}/{path}", images.tga(SHAPES[shape](size, colors, ctx.random(path))))
    entries = []
    for index, sky in enumerate(ctx.tables(desc.get("sky", []), ("sky",), SKY_KEYS, {"name", "main"})):
        name = ctx.string(sky, ("sky", index), "name")
        entries.append((name, sky_text(sky, folder).encode("latin-1")))
    archives.write_archive(ctx, f"{folder}/{ctx.string(desc, (), 'archive')}", entries)


def colour(values):
    return ", ".join(str(int(round(v))) for v in values)


def gradient_keys(phases):
    """The 40 keys of a canopy or cloud section."""
    keys = {}
    for phase in PHASES:
        p = phases[phase]
        zenith = np.array(p["zenith"], dtype=float)
        keys[f"{phase}_zenith"] = colour(zenith)
        keys[f"{phase}_nadir"] = colour(p.get("nadir", p["east"]))
        for side in ("east", "west"):
            horizon = np.array(p[side], dtype=float)
            for ring, share in enumerate(RING_SHARES, start=1):
                keys[f"{phase}_{side}{ring}"] = colour(zenith + share * (horizon - zenith))
    return keys


def light_keys(phases):
    keys = {}
    for phase in PHASES:
        p = phases[phase]
        keys[f"{phase}_ambient_light"] = colour(p["ambient"])
        keys[f"{phase}_dynamic_light"] = colour(p["dynamic"])
        keys[f"{phase}_distance_fog"] = colour(p["fog"])
        keys[f"{phase}_ambient_light_amount"] = f"{p['ambient_amount']:g}"
        keys[f"{phase}_dynamic_light_amount"] = f"{p['dynamic_amount']:g}"
    return keys


def plain(table):
    """Keys whose lists are colours or comma-separated numbers."""
    return {key: colour(value) if isinstance(value, list) else value for key, value in table.items()}


def sky_text(sky, folder):
    sections = [("main", dict(plain(sky["main"]), data_path=folder))]
    for weather in WEATHERS:
        if weather in sky.get("canopy", {}):
            sections.append((f"canopy_color_{weather}", gradient_keys(sky["canopy"][weather])))
        if weather in sky.get("clouds", {}):
            sections.append((f"cloud_color_{weather}", gradient_keys(sky["clouds"][weather])))
        if weather in sky.get("lights", {}):
            sections.append((f"lights_and_fog_{weather}", light_keys(sky["lights"][weather])))
    for number, star in enumerate(sky.get("stars", []), start=1):
        sections.append((f"star_color{number:02d}", plain(star)))
    for number, body in enumerate(sky.get("celestial", []), start=1):
        sections.append((f"celestial_object{number:02d}", plain(body)))
    for name in ("skyline", "rain", "snow"):
        if name in sky:
            sections.append((name, plain(sky[name])))
    return settings.ini_text(sections)


def _grid(size):
    axis = (np.arange(size) + 0.5) / size * 2.0 - 1.0
    return np.meshgrid(axis, axis)


def _rgba(size, colors, alpha):
    rgba = np.zeros((size, size, 4), dtype=float)
    rgba[:, :, :3] = np.array(colors[0][:3], dtype=float)
    rgba[:, :, 3] = np.clip(alpha, 0.0, 1.0) * colors[0][3]
    return rgba.astype(np.uint8)


def _smooth_noise(size, rng, octaves=4):
    """Tileable value noise 0..1 summed over octaves."""
    total = np.zeros((size, size))
    weight = 0.0
    for octave in range(octaves):
        cells = 4 * 2 ** octave
        lattice = rng.random((cells, cells))
        coords = np.arange(size) * cells / size
        i0 = np.floor(coords).astype(int)
        f = coords - i0
        f = f * f * (3 - 2 * f)
        i1 = (i0 + 1) % cells
        rows = lattice[i0][:, i0] * (1 - f)[None, :] + lattice[i0][:, i1] * f[None, :]
        rows2 = lattice[i1][:, i0] * (1 - f)[None, :] + lattice[i1][:, i1] * f[None, :]
        layer = rows * (1 - f)[:, None] + rows2 * f[:, None]
        amplitude = 0.5 ** octave
        total += amplitude * layer
        weight += amplitude
    return total / weight


def clouds(size, colors, rng):
    """Soft tileable clouds: white where the noise rises above the middle."""
    noise = _smooth_noise(size, rng)
    return _rgba(size, colors, (noise - 0.45) * 3.0)


def disc(size, colors, rng):
    """A round disc with a soft rim."""
    x, y = _grid(size)
    r = np.sqrt(x * x + y * y)
    return _rgba(size, colors, (0.9 - r) * 10.0)


def glow(size, colors, rng):
    """A glow falling off from the middle."""
    x, y = _grid(size)
    r = np.sqrt(x * x + y * y)
    return _rgba(size, colors, (1.0 - r) ** 2)


def flare(size, colors, rng):
    """Thin rays from the middle."""
    x, y = _grid(size)
    r = np.sqrt(x * x + y * y)
    angle = np.arctan2(y, x)
    rays = np.abs(np.cos(angle * 4.0)) ** 12
    return _rgba(size, colors, rays * np.clip(1.0 - r, 0.0, 1.0))


def moon(size, colors, rng):
    """A disc with darker seas."""
    rgba = disc(size, colors, rng).astype(float)
    seas = _smooth_noise(size, rng, 3)
    rgba[:, :, :3] *= (0.75 + 0.25 * seas)[:, :, None]
    return rgba.astype(np.uint8)


def star(size, colors, rng):
    """A point of light."""
    x, y = _grid(size)
    r = np.sqrt(x * x + y * y)
    return _rgba(size, colors, np.clip(1.0 - r, 0.0, 1.0) ** 3)


def skyline(size, colors, rng):
    """Hills against the sky: opaque below a ridge line, clear above; the
    texture's top row is the band's top (v tile at the top ring)."""
    ridge = _smooth_noise(size, rng, 3)[0]
    height = 0.35 + 0.4 * ridge
    rows = (np.arange(size) + 0.5) / size
    alpha = (rows[:, None] > (1.0 - height)[None, :]).astype(float)
    return _rgba(size, colors, alpha)


def splash(size, colors, rng):
    """A V of spray opening upwards."""
    x, y = _grid(size)
    spread = np.abs(x) - (1.0 - y) * 0.5
    return _rgba(size, colors, (0.25 - np.abs(spread)) * 6.0 * (y < 0.9))


SHAPES = {"clouds": clouds, "disc": disc, "glow": glow, "flare": flare, "moon": moon, "star": star,
          "skyline": skyline, "splash": splash}
