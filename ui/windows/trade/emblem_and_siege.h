#pragma once

#include <cstdint>

// The emblem picker's four values and their ranges.
inline constexpr int kEmblemMax = 64;
inline constexpr int kEmblemKindMax = 3;
inline constexpr int kFirstColourMax = 15;
inline constexpr int kSecondColourMax = 7;

// One step of a picker value, wrapping round at both ends of 0..max.
int StepEmblemValue(int iValue, int iMax, bool bUp);
// The emblem number shown for emblem index 0-64 in the realm (below 1
// counts as 1); an index outside 0-65 counts as 0.
int EmblemNumberFor(int iIndex, int iRealm);
// The colour value of the preview: second colour + first colour x 8.
inline int EmblemColourValue(int iFirst, int iSecond) { return iSecond + iFirst * 8; }

// Which of the siege window's controls a weapon kind shows.
struct SiegeLayout {
    // 0 the picture stays, 1 the first picture, 2 the second.
    int picture = 0;
    // The label of button 1101: a string-table id and its default.
    uint16_t fireLabelId = 1878;
    const char* fireLabel = "FIRE";
    bool modeButton = false;   // 1100
    bool aimButtons = false;   // 1102, 1103
    bool releaseButton = false;  // 1104
    bool ammunitionList = false;  // 1000
    bool swingLabels = false;   // 1105-1107
};
SiegeLayout SiegeLayoutFor(int iKind, bool bModeFlag);
// The power of a swing from the two aim values: 100 - |a - b| x 100, at
// least 0.
int SiegeSwingPower(float fAimA, float fAimB);
