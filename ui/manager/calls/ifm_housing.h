#pragma once

#include <cstdint>

// The interface manager's flat calls for the house purchase, permission and
// appearance windows.

inline constexpr int kHouseFirstListSize = 7;
inline constexpr int kHouseSecondListSize = 28;
inline constexpr int kHouseListNameSize = 32;
inline constexpr int kHouseAppearanceEntries = 20;

struct HouseListEntry {
    int first = 0;
    int second = 0;
    char name[kHouseListNameSize] = {};
};

struct HouseWindowLists {
    int value = 0;
    int values[6] = {};
    int firstCount = 0;
    HouseListEntry first[kHouseFirstListSize];
    int secondCount = 0;
    HouseListEntry second[kHouseSecondListSize];
};

struct HouseAppearanceEntry {
    int part = 0;
    int value = 0;
    int second = 0;
    int third = 0;
    int opacity = 100;
};

struct HouseAppearanceLists {
    int currentCount = 0;
    HouseAppearanceEntry current[kHouseAppearanceEntries];
    int choiceCount = 0;
    HouseAppearanceEntry choices[kHouseAppearanceEntries];
};

// The house purchase and permission window (the house internal options)
// takes the lists: the house model (value) gives the floors, the six values
// the tabs' bought choices (carpets of floors 1-4, banners, shields), the
// first list the carpets' choices and the second the banners' and shields'.
void IFM_SetHouseLists(const HouseWindowLists& lists);
// The house external options window takes the appearance: the choices of
// each exterior part and the house's current parts.
void IFM_SetHouseAppearance(const HouseAppearanceLists& lists);

// The friend permissions list: entry 0-59 of the list with its subject type
// (player, guild, ...), permission level and name; the fourth value is not
// used.
void IFM_SetHousePermissionEntry(int type, int level, int entry, int unused, const char* name);
// Empties the friend permissions list.
void IFM_ClearHousePermissionEntries();
// Clears the nine levels of the house permissions window.
void IFM_ClearListWindowEntries();

// The house windows connect themselves at start-up; until then the calls
// reach no window.
struct HouseWindowCalls {
    void (*lists)(const HouseWindowLists& lists) = [](const HouseWindowLists&) {};
    void (*appearance)(const HouseAppearanceLists& lists) = [](const HouseAppearanceLists&) {};
    void (*permissionEntry)(int entry, int type, int level, const char* name) = [](int, int, int, const char*) {};
    void (*clearPermissionEntries)() = [] {};
};
void SetHouseWindowCalls(const HouseWindowCalls& calls);
