/*
 * Checks the band from 1 to 7 that a level gets relative to the player's level. Each row lists the
 * six thresholds expected for one player level, and the test counts bands from them for
 * comparison.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/state/relations/relation_levels.h"

namespace {

// A row's six thresholds: a level lies in band 1 + the number of thresholds
// below it.
struct RowCase {
    int playerLevel;
    std::array<int, kRelationThresholds> thresholds;
};

TEST(RelationLevels, EveryRowShapeBandsAtItsThresholds) {
    const RowCase rows[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {1, {-2, -1, 0, 1, 2, 3}},
        {9, {6, 7, 8, 9, 10, 11}},
        {10, {6, 7, 9, 10, 11, 13}},
        {11, {6, 7, 9, 11, 13, 15}},
        {12, {6, 8, 10, 12, 14, 16}},
        {19, {13, 15, 17, 19, 21, 23}},
        {20, {13, 15, 18, 20, 22, 25}},
        {21, {13, 15, 18, 21, 24, 27}},
        {22, {13, 16, 19, 22, 25, 28}},
        {34, {25, 28, 31, 34, 37, 40}},
        {35, {25, 28, 31, 35, 39, 42}},
        {36, {25, 28, 31, 36, 41, 45}},
        {37, {25, 29, 32, 37, 42, 47}},
        {38, {25, 29, 33, 38, 43, 48}},
        {39, {25, 29, 34, 39, 44, 49}},
        {40, {25, 30, 35, 40, 45, 50}},
        {50, {35, 40, 45, 50, 55, 60}},
        // Above 50 the level-50 row holds; below 0 row 0.
        {51, {35, 40, 45, 50, 55, 60}},
        {200, {35, 40, 45, 50, 55, 60}},
        {-4, {0, 0, 0, 0, 0, 0}},
    };
    for (const RowCase& row : rows) {
        // Going one past both ends reaches bands 1 and 7. For player level 20, level 20 lies above
        // 13, 15 and 18 and gets band 4; a level equal to a threshold stays in the lower band.
        for (int level = row.thresholds.front() - 1; level <= row.thresholds.back() + 1; ++level) {
            int band = 1;
            for (const int threshold : row.thresholds) {
                band += level > threshold ? 1 : 0;
            }
            EXPECT_EQ(RelationLevelClass(level, row.playerLevel), band)
                << "player " << row.playerLevel << " level " << level;
        }
    }
}

TEST(RelationLevels, ExtremeLevelsStayInTheBands) {
    // These values do not fit in 32 bits. Cut to that size they would wrap to the opposite sign
    // and land in the opposite outer band.
    EXPECT_EQ(RelationLevelClass(-2147483648LL - 127, 20), 1);
    EXPECT_EQ(RelationLevelClass(2147483647LL + 127, 20), 7);
}

}  // namespace
