import struct
import subprocess
import tempfile
import unittest

import numpy as np

from content import terrain_data


class TerrainDataTest(unittest.TestCase):
    def test_height_grid_layout(self):
        heights = np.array([[1, -2, 3], [4, 5, -32768]])
        data = terrain_data.nhd_bytes("mound", 64, -1, -1, heights)
        self.assertEqual(data[:3], b"NHD")
        version, length = struct.unpack_from("<HH", data, 3)
        self.assertEqual((version, length, data[7:12]), (1, 5, b"mound"))
        self.assertEqual(struct.unpack_from("<Hiiii", data, 12), (64, -1, 2, -1, 1))
        self.assertEqual(list(np.frombuffer(data[30:], "<i2")), [1, -2, 3, 4, 5, -32768])

    def test_cell_textures_cover_every_cell_in_its_place(self):
        cells, samples = 2, 4
        ground = np.zeros((cells * samples, cells * samples))
        ground[:samples, samples:] = 1000  # cell (1, 0): x high, y low
        shadow = np.full(ground.shape, 255, np.uint8)
        textures = dict(terrain_data.cell_textures(ground, shadow, -1, samples, cells))
        self.assertEqual(sorted(textures), ["lod00-00.bmp", "lod00-01.bmp", "lod01-00.bmp", "lod01-01.bmp",
                                            "tex00-00.bmp", "tex00-01.bmp", "tex01-00.bmp", "tex01-01.bmp"])
        for name in textures:
            if name.startswith("lod"):
                self.assertEqual(textures[name], textures["tex" + name[3:]], name)
        with tempfile.NamedTemporaryFile(suffix=".bmp") as high, tempfile.NamedTemporaryFile(suffix=".bmp") as low:
            high.write(textures["tex01-00.bmp"]); high.flush()
            low.write(textures["tex00-00.bmp"]); low.flush()
            size = subprocess.run(["identify", "-format", "%w %h", high.name], capture_output=True, text=True).stdout
            self.assertEqual(size, f"{terrain_data.CELL_PIXELS} {terrain_data.CELL_PIXELS}")
            mean = lambda f: float(subprocess.run(["identify", "-format", "%[fx:mean]", f], capture_output=True,
                                                  text=True).stdout)
            self.assertNotAlmostEqual(mean(high.name), mean(low.name), places=2)


if __name__ == "__main__":
    unittest.main()
