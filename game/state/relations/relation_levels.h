#pragma once

#include <cstdint>

// The level band of an object against the player: six ascending thresholds
// for each player level 0..50 (row 0 is six zeros). A player level above 50
// uses the level-50 row, a negative one row 0.

inline constexpr int kRelationThresholds = 6;
inline constexpr int kHighestRelationRow = 50;

// 1 + the number of thresholds of the player level's row, from the first,
// that the level exceeds before the first it does not exceed (1..7).
int RelationLevelClass(std::int64_t level, int playerLevel);
