#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_lists.h"

// Small reads of the character's lists for tooltips, quick bars and the use
// commands. The selection reads remember the chosen position and a kind flag
// for the following use command (both 0 when nothing is found); an entry
// whose id is negative is never selected.

struct ListEntryInfo {
    std::int32_t id = 0;
    std::int32_t icon = -1;
    std::int32_t values[4] = {};  // values 1 to 4
    char name[kListTextSize] = {};
    char text[kListTextSize] = {};
};

// Spell-line entry; remembers the line and the entry's order value.
const LineEntry* GetLineSkillEntry(int index, int line);
// The same entry for tooltips, without remembering.
const LineEntry* GetLineSkillInfo(int index, int line);
// Selection reads of list 1.
bool GetNthSkillEntry(int n);
bool GetNthSkillKind34(int n);
bool GetSkillKind2ForIndex(int index);
bool GetNthSkillKind156(int n);
// Information reads of list 1.
bool GetNthSkillEntry(int n, ListEntryInfo& out);
bool GetNthStyleEntry(int n, ListEntryInfo& out);
bool GetNthSkillKind156Entry(int n, ListEntryInfo& out);
bool GetAbilityLineEntry(int index, ListEntryInfo& out);
bool GetNthUsedEntry(int n, ListEntryInfo& out);
// Active effect (list 4): value 1, value 4 and the icon.
bool GetAbilityEntry(int index, ListEntryInfo& out);
// Spell list entry (list 7): value 1, icon, name and description.
bool GetSpellListEntry(int index, ListEntryInfo& out);
// Trainer table 2 entry with a name and a value 3: value 3, icon -1, name.
bool GetTrainerEntry(int index, ListEntryInfo& out);
// n = 0: the first used list-8 entry whose value 1 is 0; otherwise nothing.
bool GetFreeListEntry(int n, ListEntryInfo& out);
