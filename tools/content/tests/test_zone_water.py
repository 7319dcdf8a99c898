import unittest

import numpy as np

from content import zones


class ZoneWaterTest(unittest.TestCase):
    BANKS = [[2, 6, 2, 3], [8, 6, 8, 3]]

    def test_the_channel_is_the_strip_between_the_banks(self):
        mask = zones.channel_mask(self.BANKS, 12)
        # Rows 3 to 5 between columns 2 and 7: the samples whose centre lies
        # inside the quadrilateral by the even-odd rule.
        expected = np.zeros((12, 12), dtype=bool)
        expected[3:6, 2:8] = True
        np.testing.assert_array_equal(mask, expected)

    def test_the_valley_rises_with_the_distance_from_the_channel(self):
        distance = zones.bank_distance(self.BANKS, 12)
        self.assertEqual(distance[4, 4], 0.0)
        self.assertAlmostEqual(distance[9, 4], 3.0)
        self.assertAlmostEqual(distance[6, 11], 3.0)
        self.assertGreater(distance[0, 0], distance[2, 2])

    def test_the_bed_is_dug_and_a_level_bed_also_filled(self):
        ground = np.full((12, 12), 100.0)
        ground[4, 4] = 20.0
        for level_bed, inside_low in ((0, 20.0), (1, 50.0)):
            with self.subTest(level_bed=level_bed):
                dug = zones.dig_bed(ground, self.BANKS, 50.0, 10.0, level_bed)
                self.assertEqual(dug[3, 6], 50.0, "the channel is dug down to the bed")
                self.assertEqual(dug[4, 4], inside_low)
                self.assertAlmostEqual(dug[9, 4], 80.0, msg="the valley rises 10 a sample")
                self.assertEqual(dug[11, 4], 100.0, "where the valley rises above it the ground stays")

    def test_each_channel_carries_its_section_number_in_the_water_map(self):
        water = np.zeros((12, 12), dtype=np.uint8)
        water[0, 0] = 1
        marked = zones.water_indices(water, [(zones.channel_mask(self.BANKS, 12), 2)])
        self.assertEqual(marked[4, 4], 2)
        self.assertEqual(marked[0, 0], 1)
        self.assertEqual(water[4, 4], 0, "the map given is left as it was")

    def test_the_lake_covers_the_zone_only_when_it_has_a_level(self):
        self.assertEqual(zones.lake_keys(0, "LAKE", 64), {"height": 0, "type": "LAKE"})
        keys = zones.lake_keys(6560, "LAKE", 64)
        self.assertEqual((keys["bankpoints"], keys["right01"]), (2, "64,64"))


if __name__ == "__main__":
    unittest.main()
