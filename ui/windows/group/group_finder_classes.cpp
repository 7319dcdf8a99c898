/*
 * Builds the flat class list whose indexes the group finder's check boxes share, and answers
 * preset and level range questions. Loading clears the list, then copies one or all of the
 * constant realm tables into it and notes where each realm starts. A preset is applied later by
 * walking the same table and adding that start to the row number, so a list has to be loaded
 * before presets can mark anything. Row order is therefore a shared key: moving a row also moves
 * its check box and its saved state.
 */
#include "ui/windows/group/group_finder_classes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "util/string_table.h"

namespace {

struct ClassRow {
    const char* name;
    std::uint16_t textId;
    std::int32_t classId;
    // Bit n - 1 set: the class belongs to preset n.
    unsigned presets;
};

// One bit per preset, so a class can be in several: P1 | P4 is 9.
constexpr unsigned P1 = 1, P2 = 2, P3 = 4, P4 = 8;

constexpr ClassRow kRuroro[] = {
    {"Armsman", 1565, 2, P1},       {"Paladin", 1566, 1, P1 | P4},  {"Merc", 1567, 11, P1},
    {"Reaver", 1568, 19, P1},       {"Cleric", 1569, 6, P4},        {"Friar", 1570, 10, P1 | P4},
    {"Infiltrator", 1571, 9, P1 | P3}, {"Minstrel", 1572, 4, P1 | P2 | P3 | P4}, {"Scout", 1573, 3, P1 | P3},
    {"Cabalist", 1574, 13, P2},     {"Sorcerer", 1575, 8, P2},      {"Theurgist", 1576, 5, P2},
    {"Wizard", 1577, 7, P2},        {"Necro", 1578, 12, P2},        {"Heretic", 2035, 33, P1 | P2 | P4},
    {"Rur Mauler", 2306, 60, P1},
};
constexpr ClassRow kZazired[] = {
    {"Berserker", 1579, 31, P1},    {"Skald", 1580, 24, P1 | P2 | P4}, {"Thane", 1581, 21, P1},
    {"Warrior", 1582, 22, P1},      {"Savage", 1583, 32, P1},       {"Healer", 1584, 26, P4},
    {"Shaman", 1585, 28, P2 | P4},  {"Hunter", 1586, 25, P1 | P3},  {"Shadwbld", 1587, 23, P1 | P3},
    {"Runemstr", 1588, 29, P2},     {"Spiritmstr", 1589, 27, P2},   {"Bonedncr", 1590, 30, P2},
    {"Valkyrie", 2038, 34, P1},     {"Warlock", 2040, 59, P2},      {"Zaz Mauler", 2307, 61, P1},
};
constexpr ClassRow kDizazaze[] = {
    {"Bard", 1591, 48, P1 | P2 | P4}, {"Druid", 1592, 47, P4},      {"Warden", 1593, 46, P1 | P4},
    {"Blademstr", 1594, 43, P1},    {"Hero", 1595, 44, P1},         {"Champion", 1596, 45, P1},
    {"Eldritch", 1597, 40, P2},     {"Enchanter", 1598, 41, P2},    {"Mentalist", 1599, 42, P2},
    {"Nightshd", 1600, 49, P1 | P3}, {"Ranger", 1601, 50, P1 | P3}, {"Animist", 1602, 55, P2},
    {"Valewlkr", 1603, 56, P1},     {"Vampiir", 2042, 58, P1},      {"Bainshee", 2044, 39, P2},
    {"Diz Mauler", 2308, 62, P1},
};

struct RealmTable {
    const ClassRow* rows;
    int count;
};
constexpr RealmTable kRealms[kGroupFinderRealms] = {
    {kRuroro, static_cast<int>(std::size(kRuroro))},
    {kZazired, static_cast<int>(std::size(kZazired))},
    {kDizazaze, static_cast<int>(std::size(kDizazaze))},
};

// Starts and counts come from the table, while the loop also stops when the entry array is full.
void AppendRealm(int realmIndex, ClassLists& out) {
    const RealmTable& table = kRealms[realmIndex];
    // Must be read before the loop raises the count. With all realms loaded the starts are 0, 16
    // and 31.
    out.realmStart[realmIndex] = out.count;
    out.realmCount[realmIndex] = table.count;
    for (int i = 0; i < table.count && out.count < kClassListEntries; ++i) {
        ClassListEntry& entry = out.entries[out.count++];
        // Names longer than 31 characters are cut but stay terminated.
        std::snprintf(entry.name, sizeof entry.name, "%s", GetGameText(table.rows[i].name, table.rows[i].textId));
        entry.classId = table.rows[i].classId;
    }
}

void Clear(ClassLists& out) { out = ClassLists{}; }

// The first and third bounds of the group level range table, by level.
constexpr std::uint8_t kLevelBounds[51][2] = {
    {0, 2},   {0, 2},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 7},   {6, 8},   {7, 9},   {8, 10},  {9, 11},
    {9, 13},  {10, 14}, {11, 15}, {12, 16}, {13, 17}, {14, 18}, {15, 19}, {16, 20}, {17, 21}, {18, 22}, {18, 24},
    {19, 25}, {20, 26}, {21, 27}, {22, 28}, {23, 29}, {24, 30}, {25, 31}, {26, 32}, {27, 33}, {28, 34}, {29, 35},
    {30, 36}, {31, 37}, {31, 39}, {31, 41}, {32, 42}, {33, 43}, {34, 44}, {35, 45}, {36, 46}, {37, 47}, {38, 48},
    {39, 49}, {40, 50}, {41, 51}, {42, 52}, {43, 53}, {44, 54}, {45, 55},
};

}  // namespace

void LoadAllClassLists(ClassLists& out) {
    Clear(out);
    for (int realm = 0; realm < kGroupFinderRealms; ++realm) AppendRealm(realm, out);
}

void LoadClassList(int realm, ClassLists& out) {
    Clear(out);
    // The two realms left out keep the start -1 that Clear gave them.
    AppendRealm(realm == 1 ? 0 : realm == 2 ? 1 : 2, out);
}

// Only sets checks and never clears one, so presets clicked in turn add up.
void MarkPresetClasses(const ClassLists& lists, int preset, bool (&checks)[kClassListEntries]) {
    if (preset < 1 || preset > kClassPresets) return;
    // Preset 3 gives 1 << 2 = 4, which is P3.
    const unsigned bit = 1u << (preset - 1);
    for (int realm = 0; realm < kGroupFinderRealms; ++realm) {
        const int start = lists.realmStart[realm];
        if (start < 0) continue;
        const RealmTable& table = kRealms[realm];
        for (int i = 0; i < table.count && start + i < kClassListEntries; ++i)
            if (table.rows[i].presets & bit) checks[start + i] = true;
    }
}

LevelRange GroupLevelRange(int playerLevel) {
    // The clamp keeps the index inside the 51 rows. Level 50 reads {45, 55} and yields 45 to 50;
    // level 1 reads {0, 2} and yields 1 to 2.
    const int level = std::clamp(playerLevel, 1, 50);
    return {std::max<int>(kLevelBounds[level][0], 1), std::min<int>(kLevelBounds[level][1], 50)};
}
