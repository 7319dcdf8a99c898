// The table of terrain cells: cells made blank, blanked when made again at
// their index, all gone after a clear.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/world/zones/zone_set.h"

namespace {

constexpr int kCells = 40;

TEST(ZoneCellTable, EveryMadeCellIsBlankAndHeldApartUntilTheClear) {
    // The table is large: it lives on the heap as the world's does.
    auto table = std::make_unique<ZoneCellTable>();
    std::set<const ZoneCell*> distinct;
    for (int n = 0; n < kCells; ++n) {
        const int index = n * 409;
        ZoneCell& cell = table->Make(index);
        EXPECT_EQ(cell.heights[31][31], 0) << index;
        EXPECT_TRUE(cell.fixtures.empty()) << index;
        cell.heights[31][31] = static_cast<std::uint16_t>(n + 1);
        cell.fixtures.resize(2);
        distinct.insert(&cell);
        EXPECT_EQ(table->Get(index), &cell);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kCells));
    int changed = 0;
    for (int n = 0; n < kCells; ++n) {
        changed += table->Get(n * 409)->heights[31][31] != n + 1;
    }
    EXPECT_EQ(changed, 0);

    // Made again, a cell is blank where it was.
    ZoneCell* before = table->Get(409);
    ZoneCell& again = table->Make(409);
    EXPECT_EQ(&again, before);
    EXPECT_EQ(again.heights[31][31], 0);
    EXPECT_TRUE(again.fixtures.empty());

    table->Clear();
    int left = 0;
    for (int index = 0; index < kWorldCells * kWorldCells; ++index) {
        left += table->Get(index) != nullptr;
    }
    EXPECT_EQ(left, 0);
    // A cleared table makes cells as a new one does.
    EXPECT_EQ(table->Make(5).heights[0][0], 0);
    table->Clear();
}

}  // namespace
