"""Skies: the demo sky file read back with an INI reader has every section
the sky reads, its gradients run from the zenith to the horizon colours, its
textures are written beside the archive, and a faulty description stops the
build with the line of the fault."""
import configparser
import os

import numpy as np

from content import archives, build, sky
from content.context import DescriptionError

from .test_build import Folder, quiet

SECTIONS = {"main", "canopy_color_clear", "cloud_color_clear", "lights_and_fog_clear", "canopy_color_stormy",
            "cloud_color_stormy", "lights_and_fog_stormy", "star_color01", "star_color02", "star_color03",
            "celestial_object01", "skyline", "rain", "snow"}


class Skies(Folder):
    def make(self, text):
        description = self.file("sky.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def demo_sky(self):
        path = os.path.join(os.path.dirname(build.__file__), "areas", "sky.toml")
        build.build(os.path.join(self.root, "out"), [path], 1, None, report=quiet)
        with open(os.path.join(self.root, "out", "zones", "sky", "sky.mpk"), "rb") as packed:
            entries = dict(archives.read_mpk(packed.read()))
        parser = configparser.ConfigParser(interpolation=None)
        parser.read_string(entries["sky_default.dat"].decode("latin-1"))
        return parser

    def test_the_demo_sky_has_every_section_and_its_textures(self):
        parser = self.demo_sky()
        self.assertEqual(set(parser.sections()), SECTIONS)
        self.assertEqual(parser["main"]["data_path"], "zones/sky")
        for section in ("canopy_color_clear", "cloud_color_stormy"):
            self.assertEqual(len(parser[section]), 40)
        for key in ("cloud_top_texture", "star_texture", "sun_texture", "moon_texture"):
            self.assertTrue(os.path.exists(os.path.join(self.root, "out", "zones", "sky", parser["main"][key])), key)
        self.assertTrue(os.path.exists(os.path.join(self.root, "out", "zones", "sky", "rainsplash.tga")))

    def test_rings_run_from_the_zenith_to_the_horizon(self):
        keys = sky.gradient_keys({phase: {"zenith": [0, 0, 0, 255], "east": [200, 100, 40, 0],
                                          "west": [40, 80, 120, 255]} for phase in sky.PHASES})
        self.assertEqual(keys["dawn_east1"], "50, 25, 10, 191")
        self.assertEqual(keys["dawn_east4"], "200, 100, 40, 0")
        self.assertEqual(keys["night_west2"], "20, 40, 60, 255")
        self.assertEqual(keys["day_nadir"], "200, 100, 40, 0")

    def test_drawn_textures_have_the_shape_they_name(self):
        rng = np.random.default_rng(1)
        disc = sky.disc(32, [(255, 255, 255, 255)], rng)
        self.assertEqual(disc[16, 16, 3], 255)
        self.assertEqual(disc[0, 0, 3], 0)
        hills = sky.skyline(64, [(40, 50, 40, 255)], rng)
        self.assertTrue((hills[-1, :, 3] == 255).all())
        self.assertTrue((hills[0, :, 3] == 0).all())

    def test_an_unknown_shape_stops_the_build_at_its_line(self):
        with self.assertRaises(DescriptionError) as fault:
            self.make('kind = "sky"\nfolder = "zones/sky"\narchive = "sky.mpk"\n'
                      '[[texture]]\npath = "x.tga"\nshape = "spiral"\nsize = 16\n')
        self.assertIn("unknown shape 'spiral'", str(fault.exception))
        self.assertIn("sky.toml:", str(fault.exception))
