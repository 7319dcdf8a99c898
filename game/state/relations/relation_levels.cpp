/*
 * Grades a level against the player's as a class from 1 to 7. The player's level picks a row of
 * six offsets, which widen as levels rise, and the class is one more than the number of thresholds
 * the level exceeds.
 */
#include "game/state/relations/relation_levels.h"

#include <algorithm>
#include <array>

namespace {

using Offsets = std::array<int, kRelationThresholds>;

// Offsets from the player's level of the six thresholds.
Offsets OffsetsOfRow(int playerLevel) {
    // Six zero offsets leave two outcomes: level 0 or below is class 1, anything higher is class
    // 7.
    if (playerLevel == 0) {
        return {};
    }
    if (playerLevel <= 9) {
        return {-3, -2, -1, 0, 1, 2};
    }
    if (playerLevel == 10) {
        return {-4, -3, -1, 0, 1, 3};
    }
    if (playerLevel == 11) {
        return {-5, -4, -2, 0, 2, 4};
    }
    if (playerLevel <= 19) {
        return {-6, -4, -2, 0, 2, 4};
    }
    if (playerLevel == 20) {
        return {-7, -5, -2, 0, 2, 5};
    }
    if (playerLevel == 21) {
        return {-8, -6, -3, 0, 3, 6};
    }
    if (playerLevel <= 34) {
        return {-9, -6, -3, 0, 3, 6};
    }
    if (playerLevel <= 39) {
        static constexpr std::array<Offsets, 5> kRows35To39 = {{
            {-10, -7, -4, 0, 4, 7},
            {-11, -8, -5, 0, 5, 9},
            {-12, -8, -5, 0, 5, 10},
            {-13, -9, -5, 0, 5, 10},
            {-14, -10, -5, 0, 5, 10},
        }};
        // Levels 35 to 39 become indices 0 to 4; the branches above must keep catching everything
        // up to 34.
        return kRows35To39[static_cast<std::size_t>(playerLevel - 35)];
    }
    return {-15, -10, -5, 0, 5, 10};
}

}  // namespace

int RelationLevelClass(std::int64_t level, int playerLevel) {
    // The clamped row is also the base the offsets are added to, so a player above the highest row
    // is graded as if at it.
    const int row = std::clamp(playerLevel, 0, kHighestRelationRow);
    const Offsets offsets = OffsetsOfRow(row);
    int exceeded = 0;
    for (const int offset : offsets) {
        // Offsets never fall along a row, so the first threshold not exceeded ends the count. Row
        // 20 has thresholds 13, 15, 18, 20, 22 and 25: level 21 exceeds four and is class 5, level
        // 20 is class 4.
        if (level <= row + offset) {
            break;
        }
        ++exceeded;
    }
    return 1 + exceeded;
}
