"""Height maps from seeded noise and the zone maps made from them: heights
split into the terrain and offset PCX maps the client recombines, shadow from
the light on the slopes, water and steepness."""
import numpy as np

SAMPLE_UNITS = 256  # world units between two height samples


def fractal_noise(rng, size, octaves=5, roughness=0.5):
    """A size by size array in 0 to 1: octaves of smoothly interpolated random
    lattices, each twice as fine and roughness times as strong as the one
    before."""
    total = np.zeros((size, size))
    weight, amplitude = 0.0, 1.0
    for octave in range(octaves):
        cells = 2 ** (octave + 2)
        lattice = rng.random((cells + 1, cells + 1))
        at = np.linspace(0, cells, size, endpoint=False)
        whole = at.astype(int)
        t = at - whole
        t = t * t * (3 - 2 * t)
        rows = lattice[whole] * (1 - t)[:, None] + lattice[whole + 1] * t[:, None]
        total += amplitude * (rows[:, whole] * (1 - t)[None, :] + rows[:, whole + 1] * t[None, :])
        weight += amplitude
        amplitude *= roughness
    return total / weight


def heights(rng, size, low, high):
    """Heights in world units from low to high over a size by size grid."""
    return low + fractal_noise(rng, size) * (high - low)


def split_heights(values, scale_factor, offset_factor):
    """The terrain and offset maps whose pixels give back the heights as
    terrain * scale_factor + offset * offset_factor (to within the scale
    factor)."""
    values = np.clip(np.rint(values), 0, 255 * (scale_factor + offset_factor))
    offset = np.minimum(values // offset_factor, 255)
    terrain = np.clip((values - offset * offset_factor) // scale_factor, 0, 255)
    return terrain.astype(np.uint8), offset.astype(np.uint8)


def joined_heights(terrain, offset, scale_factor, offset_factor):
    """The heights the client computes from the two maps."""
    return terrain.astype(np.int64) * scale_factor + offset.astype(np.int64) * offset_factor


def slopes(values):
    """Height change per world unit along x (columns) and y (rows)."""
    dy, dx = np.gradient(values.astype(np.float64), SAMPLE_UNITS)
    return dx, dy


def shadow_map(values, light=(-0.5, -0.5, 0.7)):
    """Light on the slopes: 255 facing the light, darker away from it."""
    dx, dy = slopes(values)
    normal = np.dstack((-dx, -dy, np.ones_like(dx)))
    normal /= np.linalg.norm(normal, axis=2, keepdims=True)
    direction = np.asarray(light) / np.linalg.norm(light)
    lit = np.clip(normal @ direction, 0, 1)
    return np.rint(96 + 159 * lit).astype(np.uint8)


def steep_map(values, limit):
    """255 where the slope is steeper than limit (rise per run), else 0."""
    dx, dy = slopes(values)
    return np.where(np.hypot(dx, dy) > limit, 255, 0).astype(np.uint8)


def water_map(values, level, index=0):
    """The water index where the ground lies below the level, 255 (no water)
    elsewhere."""
    return np.where(values < level, index, 255).astype(np.uint8)
