/*
 * Rates a target by finding its level in a row of six rising thresholds chosen by the player's
 * level, and turns the resulting band into a name suffix. Plain targets and guardians share the
 * row search; a guardian only enters it with a reduced level. Nothing is kept between calls.
 */
#include "game/world/status/difficulty.h"

#include <array>

namespace {

constexpr int kCappedLevel = 34;
constexpr int kTableLevels = 50;

using Thresholds = std::array<int, 6>;

// The player's own level sits at index 3, so an equal target gets band 3 - 2 = 1.
Thresholds Offsets(int l, int a, int b, int c, int d, int e) {
    return {l - a, l - b, l - c, l, l + d, l + e};
}

// T0..T5 of a player level (levels outside 1..50 take the nearest row).
Thresholds ThresholdsOf(int level) {
    const int l = level < 1 ? 1 : level > kTableLevels ? kTableLevels : level;
    if (l <= 9) return Offsets(l, 3, 2, 1, 1, 2);
    if (l == 10) return {6, 7, 9, 10, 11, 13};
    if (l == 11) return {6, 7, 9, 11, 13, 15};
    if (l <= 19) return Offsets(l, 6, 4, 2, 2, 4);
    if (l == 20) return {13, 15, 18, 20, 22, 25};
    if (l == 21) return {13, 15, 18, 21, 24, 27};
    if (l == 22) return {13, 16, 19, 22, 25, 28};
    if (l <= 34) return Offsets(l, 9, 6, 3, 3, 6);
    if (l == 35) return {25, 28, 31, 35, 39, 42};
    if (l == 36) return {25, 28, 31, 36, 41, 45};
    if (l == 37) return {25, 29, 32, 37, 42, 47};
    if (l == 38) return {25, 29, 33, 38, 43, 48};
    if (l == 39) return {25, 29, 34, 39, 44, 49};
    return Offsets(l, 15, 10, 5, 5, 10);
}

// Rows rise from left to right, so the first hit is the lowest fitting band: player 10, target 8
// passes 6 and 7, stops at 9 (k = 2) and gives 0.
int BandInRow(int playerLevel, int targetLevel) {
    const Thresholds row = ThresholdsOf(playerLevel);
    for (int k = 0; k < 6; ++k) {
        if (targetLevel <= row[static_cast<std::size_t>(k)]) {
            return k - 2;
        }
    }
    return kHighestBand;
}

}  // namespace

int GetDifficultyBand(int playerLevel, int targetLevel, bool capped) {
    // Player 50 against target 40 gives 1 here, where the row would give -1.
    if (capped && playerLevel > kCappedLevel && targetLevel > kCappedLevel && playerLevel >= targetLevel) {
        return kEvenBand;
    }
    return BandInRow(playerLevel, targetLevel);
}

int GetGuardianBand(int playerLevel, int targetLevel, int caption) {
    // Integer division rounds down: level 50 becomes 43 for caption 2 and 37 otherwise.
    const int scaled = caption == 2 ? targetLevel * 7 / 8 : targetLevel * 3 / 4;
    return BandInRow(playerLevel, scaled);
}

bool AppendDifficultySuffix(std::string* text, int band) {
    static const char* const kSuffixes[] = {"---", "--", "-", "", "+", "++", "+++"};
    if (text == nullptr) {
        return false;
    }
    if (band >= kLowestBand && band <= kHighestBand) {
        *text += kSuffixes[band - kLowestBand];
    }
    return true;
}
