/*
 * Tables of inputs and expected results for two sets of pure helpers: the colour for a relation
 * index, and the sorting of option menu control ids into tabs, rows and arrows.
 */
#include <gtest/gtest.h>

#include "ui/manager/windows/mini_info_window.h"

namespace {

// Components are bytes divided by 255, so 245 becomes about 0.961. The indices 8 and -1 get white,
// the same as index 0, and alpha stays 1.
TEST(MiniInfo, RelationColours)
{
    const struct {
        int index;
        int r, g, b;
    } kCases[] = {{0, 255, 255, 255}, {1, 245, 0, 0},     {4, 99, 99, 251}, {7, 173, 41, 242},
                  {8, 255, 255, 255}, {-1, 255, 255, 255}};
    for (const auto& kCase : kCases) {
        const NiRGBA kColour = MiniInfoColor(kCase.index);
        EXPECT_FLOAT_EQ(kColour.r, kCase.r / 255.0f) << kCase.index;
        EXPECT_FLOAT_EQ(kColour.g, kCase.g / 255.0f) << kCase.index;
        EXPECT_FLOAT_EQ(kColour.b, kCase.b / 255.0f) << kCase.index;
        EXPECT_EQ(kColour.a, 1.0f);
    }
}

TEST(OptionsMenu, ControlIdRanges)
{
    // Arrows count as rows too and share their row's number: 1005, 1205 and 1405 all give row 5.
    // Outside the row ids the number is just the distance from 1000, as with 999 giving -1 and
    // 1600 giving 600, so callers must test IsOptionRowId first.
    const struct {
        int id;
        bool tab, row, left, right;
        int rowNumber;
    } kCases[] = {{999, false, false, false, false, -1},  {1000, false, true, false, false, 0},
                  {1005, false, true, false, false, 5},   {1205, false, true, true, false, 5},
                  {1405, false, true, false, true, 5},    {1599, false, true, false, true, 199},
                  {1600, false, false, false, false, 600}, {2000, true, false, false, false, 1000},
                  {2199, true, false, false, false, 1199}, {2200, false, false, false, false, 1200}};
    for (const auto& kCase : kCases) {
        EXPECT_EQ(IsOptionTabId(kCase.id), kCase.tab) << kCase.id;
        EXPECT_EQ(IsOptionRowId(kCase.id), kCase.row) << kCase.id;
        EXPECT_EQ(IsOptionLeftArrowId(kCase.id), kCase.left) << kCase.id;
        EXPECT_EQ(IsOptionRightArrowId(kCase.id), kCase.right) << kCase.id;
        EXPECT_EQ(OptionRowFromId(kCase.id), kCase.rowNumber) << kCase.id;
    }
}

}  // namespace
