"""The water's own files: the river textures of the classic water, the lava,
wake and detail textures of the river manager, the foot splash and lava
effect models, the environment-bump image and the 64 caustic frames, all
drawn here from seeded noise and simple shapes.

kind = "water" takes no keys besides the kind: every file it writes has the
name the client looks for."""
import struct

import numpy as np

from . import images, nifs

KEYS = {"kind"}
CAUSTIC_FRAMES = 64
CAUSTIC_SIDE = 64


def dds(rgba):
    """An uncompressed 32-bit DDS of an (height, width, 4) uint8 array, top
    row first, without mipmaps."""
    rgba = np.asarray(rgba, dtype=np.uint8)
    height, width, _ = rgba.shape
    header = struct.pack("<4sIIIIIII44xIIIIIIIIII12x", b"DDS ", 124, 0x1007, height, width, width * 4, 0, 0,
                         32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x1000, 0)
    return header + rgba[:, :, [2, 1, 0, 3]].tobytes()


def bmp(rgb):
    """A 24-bit BMP of an (height, width, 3) uint8 array, top row first."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    height, width, _ = rgb.shape
    row = (width * 3 + 3) & ~3
    rows = b"".join(rgb[y, :, ::-1].tobytes().ljust(row, b"\0") for y in range(height - 1, -1, -1))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def tileable_noise(rng, size, octaves=4):
    """Noise in 0..1 that wraps at the edges: octaves of random lattices
    interpolated with wrap-around."""
    total = np.zeros((size, size))
    weight = 1.0
    for octave in range(octaves):
        cells = 4 << octave
        lattice = rng.random((cells, cells))
        coordinates = np.arange(size) * cells / size
        base = np.floor(coordinates).astype(int)
        t = coordinates - base
        t = t * t * (3 - 2 * t)
        a, b = base % cells, (base + 1) % cells
        layer = (lattice[a[:, None], a[None, :]] * (1 - t)[:, None] * (1 - t)[None, :] +
                 lattice[a[:, None], b[None, :]] * (1 - t)[:, None] * t[None, :] +
                 lattice[b[:, None], a[None, :]] * t[:, None] * (1 - t)[None, :] +
                 lattice[b[:, None], b[None, :]] * t[:, None] * t[None, :])
        total += weight * layer
        weight *= 0.5
    total -= total.min()
    return total / max(total.max(), 1e-9)


def colour_image(value, dark, light, alpha=255):
    """An RGBA image blending two colours by a 0..1 field."""
    dark = np.array(dark, dtype=np.float64)
    light = np.array(light, dtype=np.float64)
    rgb = dark[None, None, :] * (1 - value[:, :, None]) + light[None, None, :] * value[:, :, None]
    a = np.broadcast_to(np.asarray(alpha, dtype=np.float64), value.shape)[:, :, None]
    return np.clip(np.rint(np.dstack((rgb, a))), 0, 255).astype(np.uint8)


def ring(size, radius, width):
    """A soft ring of the given radius and width (fractions of the side), 0..1."""
    y, x = (np.mgrid[0:size, 0:size] + 0.5) / size - 0.5
    distance = np.hypot(x, y)
    return np.clip(1 - np.abs(distance - radius) / width, 0, 1)


def caustic_frame(rng_phases, frame):
    """One caustic frame: bright crossing wave lines that move round in 64
    frames and tile at the edges."""
    y, x = np.mgrid[0:CAUSTIC_SIDE, 0:CAUSTIC_SIDE] * (2 * np.pi / CAUSTIC_SIDE)
    t = 2 * np.pi * frame / CAUSTIC_FRAMES
    field = np.zeros_like(x)
    for kx, ky, phase in rng_phases:
        field += np.sin(kx * x + ky * y + phase + t * (1 + (kx + ky) % 2))
    light = np.clip(1 - np.abs(field) / 1.2, 0, 1) ** 3
    value = np.clip(light * 255, 0, 255)
    return np.dstack([value, value, value, np.full_like(value, 255)]).astype(np.uint8)


# The foot splash: a pale disc a little wider than a figure's feet (the demo
# figure stands about 68 units tall), which the client lays on the water under
# a walking figure for a third of a second.
FOOT_SPLASH_RADIUS = 12
FOOT_SPLASH_HEIGHT = 1


def splash_scene(name, colour, radius, height):
    """A flat twelve-sided disc that the client turns over onto the water or
    the lava."""
    c = " ".join(nifs.number(v / 255.0) for v in colour)
    return (f'node "{name}" {{\n'
            f'  mesh "{name} ring" {{ '
            f'cylinder {nifs.number(radius)} {nifs.number(height)} 12 '
            f'material {{ ambient {c} diffuse {c} specular 0 0 0 emissive {c} shine 4 alpha 0.6 }} }}\n'
            f'}}\n')


def build(desc, ctx):
    ctx.table(desc, (), KEYS)
    rng = ctx.random("water")
    water = tileable_noise(rng, 128)
    ctx.write("zones/textures/watery.tga", images.tga(colour_image(water, (30, 70, 95), (80, 140, 165), 190)))
    lava = tileable_noise(rng, 128)
    ctx.write("zones/textures/lava.tga", images.tga(colour_image(lava, (140, 20, 0), (255, 170, 30))))
    ctx.write("Water/lavabase.dds", dds(colour_image(tileable_noise(rng, 128), (120, 15, 0), (255, 120, 10))))
    ctx.write("Water/lavadetail.dds", dds(colour_image(tileable_noise(rng, 64, 3), (90, 60, 40), (255, 230, 200))))
    ctx.write("Water/lavaglow.dds", dds(colour_image(tileable_noise(rng, 64, 2) ** 2, (0, 0, 0), (255, 150, 40))))
    wake = ring(64, 0.3, 0.12)
    ctx.write("Water/water_wake.dds", dds(colour_image(wake, (255, 255, 255), (255, 255, 255), wake * 255)))
    # The displacement of the drops and the droplet: a round bump in green.
    bump = ring(32, 0.0, 0.5) ** 2
    ctx.write("Water/displacement1.bmp", bmp(np.dstack([bump * 0, bump * 255, bump * 0]).astype(np.uint8)))
    drop = ring(16, 0.0, 0.5) ** 2
    ctx.write("Water/droplet1.bmp", bmp(np.dstack([drop * 0, drop * 160, drop * 0]).astype(np.uint8)))
    # The bump image: du and dv of tileable noise in red and green around 128.
    height = tileable_noise(rng, 256)
    du = np.roll(height, -1, axis=1) - height
    dv = np.roll(height, -1, axis=0) - height
    scale = 127 / max(np.abs(du).max(), np.abs(dv).max(), 1e-9)
    bump3 = np.dstack([128 + du * scale, 128 + dv * scale, np.full_like(du, 255), np.full_like(du, 255)])
    ctx.write("Water/bump3.tga", images.tga(np.clip(np.rint(bump3), 0, 255).astype(np.uint8)))
    phases = [(int(kx), int(ky), float(p)) for kx, ky, p in
              zip(rng.integers(1, 4, 5), rng.integers(1, 4, 5), rng.random(5) * 2 * np.pi)]
    for frame in range(CAUSTIC_FRAMES):
        ctx.write(f"Effects/caustic/caust_{frame + 1:03d}.dds", dds(caustic_frame(phases, frame)))
    foot_splash = splash_scene("footsplash", (220, 235, 255), FOOT_SPLASH_RADIUS, FOOT_SPLASH_HEIGHT)
    nifs.write_scene_text(ctx, foot_splash, "Water/footsplash.nif", ("kind",))
    nifs.write_scene_text(ctx, splash_scene("lava1_sfx", (255, 140, 30), 60, 20), "Water/lava1_sfx.nif", ("kind",))
    nifs.write_scene_text(ctx, splash_scene("lava2_sfx", (255, 80, 10), 35, 40), "Water/lava2_sfx.nif", ("kind",))
