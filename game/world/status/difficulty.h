#pragma once

#include <string>

// How hard a target is for the player: bands -2 to 4 by the target's level
// against the player's level, and the name suffixes that show them.

inline constexpr int kLowestBand = -2;
inline constexpr int kHighestBand = 4;
// The band of a target of the player's own level.
inline constexpr int kEvenBand = 1;

// The band of target level c for player level l: k - 2 for the first
// threshold Tk of the player's row with c <= Tk, else 4. Capped: when both
// levels are above 34 and the player's is not lower, the band is 1.
int GetDifficultyBand(int playerLevel, int targetLevel, bool capped);
// The band of a guardian of caption 2 (level scaled by 7/8) or 3 (by 3/4).
int GetGuardianBand(int playerLevel, int targetLevel, int caption);
// Appends "---", "--", "-", "", "+", "++" or "+++"; other bands append
// nothing. False for a missing text.
bool AppendDifficultySuffix(std::string* text, int band);
