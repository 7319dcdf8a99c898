"""render_nif draws a scene file headless to a PNG: the whole scene in view,
lit when the scene brings no light, its textures read from their files, and
skinned meshes whether the device or the renderer skins them. TOOLS names the
folder of the built nif_text and render_nif. The images are read back with
ImageMagick; every expectation is about where colour is, never our own pixels."""
import os
import struct
import subprocess
import tempfile
import textwrap
import unittest

TOOLS = os.environ.get("TOOLS", "")
BACKGROUND = (25, 25, 38)  # the tool's background colour (0.1, 0.1, 0.15)
SIZE = (96, 72)


def write_tga(path, width, height, texel):
    """An uncompressed 32-bit TGA, rows bottom first; texel(x, y) gives (r, g, b)."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    rows = []
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b = texel(x, y)
            rows.append(bytes((b, g, r, 255)))
    with open(path, "wb") as out:
        out.write(header + b"".join(rows))


def read_png(path):
    """The image's pixels as rows of (r, g, b)."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    width, height = SIZE
    return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def covered(pixels):
    """The pixels that are not background, as (x, y, colour)."""
    return [(x, y, c) for y, row in enumerate(pixels) for x, c in enumerate(row)
            if max(abs(a - b) for a, b in zip(c, BACKGROUND)) > 6]


class RenderNif(unittest.TestCase):
    def setUp(self):
        for tool in ("nif_text", "render_nif"):
            if not os.path.exists(os.path.join(TOOLS, tool)):
                self.skipTest("TOOLS does not name the built tools")
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, "textures"))

    def tearDown(self):
        self.folder.cleanup()

    def render(self, scene_text, extra=()):
        scene = os.path.join(self.root, "scene.txt")
        with open(scene, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(scene_text))
        nif = os.path.join(self.root, "scene.nif")
        subprocess.run([os.path.join(TOOLS, "nif_text"), "write", scene, nif], check=True, capture_output=True)
        return self.run_tool(list(extra) + [nif])

    def run_tool(self, arguments):
        image = os.path.join(self.root, "out.png")
        result = subprocess.run([os.path.join(TOOLS, "render_nif")] + arguments[:-1] +
                                [arguments[-1], image, str(SIZE[0]), str(SIZE[1])],
                                cwd=self.root, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return read_png(image)

    def test_an_unlit_textured_box_shows_its_texture_lit(self):
        # Red and blue halves: with the default lights both show, neither black.
        write_tga(os.path.join(self.root, "textures", "halves.tga"), 8, 8,
                  lambda x, y: (230, 20, 20) if x < 4 else (20, 20, 230))
        pixels = self.render(r'''
            node "crate" {
              mesh "box" {
                box 1 1 1
                material {
                  ambient 0.6 0.6 0.6
                  diffuse 1 1 1
                  specular 0 0 0
                  emissive 0 0 0
                  shine 4
                  alpha 1
                }
                texture "textures\halves.tga" {
                  apply 2
                }
              }
            }
            ''')
        colours = [c for _, _, c in covered(pixels)]
        self.assertGreater(len(colours), SIZE[0] * SIZE[1] // 10, "the box fills a good part of the view")
        reds = [c for c in colours if c[0] > 2 * c[2] and c[0] > 60]
        blues = [c for c in colours if c[2] > 2 * c[0] and c[2] > 60]
        self.assertGreater(len(reds), len(colours) // 5, "the texture's red half, lit")
        self.assertGreater(len(blues), len(colours) // 5, "the texture's blue half, lit")

    def test_a_tall_model_is_framed_whole(self):
        # A 500-unit tree standing on the ground, far larger than the old fixed view.
        pixels = self.render('''
            node "tree" {
              mesh "trunk" {
                cylinder 24 320 8
              }
              mesh "crown" {
                translate 0 0 400
                box 200 200 180
              }
            }
            ''')
        spots = covered(pixels)
        self.assertTrue(spots, "the tree is in view")
        rows = [y for _, y, _ in spots]
        self.assertGreater(max(rows) - min(rows), SIZE[1] // 2, "it takes much of the height")
        self.assertGreater(min(rows), 0, "and is not cut at the top")
        self.assertLess(max(rows), SIZE[1] - 1, "nor at the bottom")

    def test_a_skinned_mesh_shows_whoever_skins_it(self):
        for partition in ("", "partition 2 2"):
            with self.subTest(partition=partition or "none"):
                pixels = self.render('''
                    node "arm" {
                      node "upper" {
                        node "lower" {
                          translate 0 0 2
                        }
                      }
                      mesh "arm skin" {
                        cylinder 0.25 2 6
                        skin "arm" {
                          bone "upper" {
                            weights { 0 1  2 1  4 1  6 1  8 1  10 1  12 1  14 1  15 1  16 1  17 1  18 1  19 1  20 1 }
                          }
                          bone "lower" {
                            translate 0 0 -2
                            weights { 1 1  3 1  5 1  7 1  9 1  11 1  13 1  21 1  22 1  23 1  24 1  25 1  26 1  27 1 }
                          }
                          %s
                        }
                      }
                    }
                    ''' % partition)
                self.assertGreater(len(covered(pixels)), 50)

    def test_the_demo_scene_is_written_and_drawn(self):
        pixels = self.run_tool(["--demo", os.path.join(self.root, "demo.nif")])
        self.assertTrue(os.path.exists(os.path.join(self.root, "demo.nif")))
        self.assertGreater(len(covered(pixels)), 200)


if __name__ == "__main__":
    unittest.main()
