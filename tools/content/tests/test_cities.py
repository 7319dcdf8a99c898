"""The city kind's adjacency table: tiles laid out row by row see the tiles
beside them as adjacent and the diagonal ones as near; rows and columns past
the tiles stay 0."""
import unittest

from content import cities


class Adjacency(unittest.TestCase):
    def test_two_by_two_tiles(self):
        lines = cities.adjacency(2, 2).splitlines()
        self.assertEqual(len(lines), 51)
        self.assertEqual(len(lines[0].split(",")), 51)
        rows = [[int(v) for v in line.split(",")[1:]] for line in lines[1:]]
        self.assertEqual([row[:5] for row in rows[:4]],
                         [[2, 2, 2, 1, 0], [2, 2, 1, 2, 0], [2, 1, 2, 2, 0], [1, 2, 2, 2, 0]])
        self.assertTrue(all(len(row) == 50 for row in rows))
        self.assertEqual(sum(map(sum, rows[4:])), 0)

    def test_a_row_of_three_leaves_the_ends_apart(self):
        rows = [[int(v) for v in line.split(",")[1:4]] for line in cities.adjacency(3, 1).splitlines()[1:4]]
        self.assertEqual(rows, [[2, 2, 0], [2, 2, 2], [0, 2, 2]])


if __name__ == "__main__":
    unittest.main()
