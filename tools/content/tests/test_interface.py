import unittest

import numpy as np

from content import interface

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class FontSheetTest(unittest.TestCase):
    def test_additive_sheet_is_black_where_clear_and_keeps_layout_and_coverage(self):
        plain, advances = interface.font_sheet(FONT, 24, 512)
        additive, additive_advances = interface.font_sheet(FONT, 24, 512, additive=True)
        self.assertEqual(advances, additive_advances)
        np.testing.assert_array_equal(plain[:, :, 3], additive[:, :, 3])
        # Drawn with one plus inverse source colour, a clear pixel must add
        # nothing: its colour is black; a glyph pixel adds its coverage.
        for channel in range(3):
            np.testing.assert_array_equal(additive[:, :, channel], additive[:, :, 3])
        self.assertTrue((plain[:, :, :3] == 255).all())
        self.assertGreater(int((additive[:, :, 3] == 0).sum()), additive.shape[0] * additive.shape[1] // 2)


if __name__ == "__main__":
    unittest.main()
