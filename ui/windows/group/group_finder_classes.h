#pragma once

#include <cstdint>

// The group finder's class lists; its choice texts are the interface's
// (ui/manager/data/group_finder_texts.h).

inline constexpr int kClassListEntries = 65;
inline constexpr int kClassNameSize = 32;
inline constexpr int kGroupFinderRealms = 3;

struct ClassListEntry {
    char name[kClassNameSize] = {};
    std::int32_t classId = 0;
};

// The loaded entries and where each realm's list starts (-1 when the realm
// is not loaded).
struct ClassLists {
    ClassListEntry entries[kClassListEntries];
    int count = 0;
    int realmStart[kGroupFinderRealms] = {-1, -1, -1};
    int realmCount[kGroupFinderRealms] = {};
};

// The three realms' lists one after the other (47 entries).
void LoadAllClassLists(ClassLists& out);
// One realm's list from entry 0: 1 Ruroro, 2 Zazired, any other Dizazaze.
void LoadClassList(int realm, ClassLists& out);

// Presets 1..4: marks the preset's classes in each loaded realm list.
inline constexpr int kClassPresets = 4;
void MarkPresetClasses(const ClassLists& lists, int preset, bool (&checks)[kClassListEntries]);

inline constexpr int kFirstMasterLevelPurpose = 5;

// The group level range of a player level (clamped to 1..50): minimum at
// least 1, maximum at most 50.
struct LevelRange {
    int minimum;
    int maximum;
};
LevelRange GroupLevelRange(int playerLevel);
