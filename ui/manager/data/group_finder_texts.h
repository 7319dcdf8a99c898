#pragma once

// The group finder's choice texts, localized: the purposes (0 unspecified,
// 1 realm against realm, 2 a dungeon, 3 experience, 4 an epic raid, 5-13
// master levels 1 to 9) and the times (0 unspecified, 1-4 hours, 5 five
// hours or more). Values outside the tables give entry 0.
inline constexpr int kGroupFinderPurposes = 14;
inline constexpr int kGroupFinderTimes = 6;

const char* GroupFinderPurposeText(int iPurpose);
const char* GroupFinderTimeText(int iTime);
