#pragma once

#include <array>
#include <cstdint>

#include "ui/manager/calls/ifm_lists.h"

// The player's numbered lists as the service describes them (list data,
// active effects, spell list and trainer offers) and the tables rebuilt
// from them for the interface.

inline constexpr int kAbilityListCount = 10;
inline constexpr int kAbilityListEntries = 150;
inline constexpr int kSheetMapEntries = 100;
inline constexpr int kTrainerRecords = 100;
inline constexpr int kGroupListMembers = 8;

// List numbers.
inline constexpr int kSkillList = 1;
inline constexpr int kSpellLineList = 2;
inline constexpr int kSheetValueList = 3;
inline constexpr int kEffectList = 4;
inline constexpr int kSheetTripleList = 5;
inline constexpr int kGroupList = 6;
inline constexpr int kSpellDescriptionList = 7;
inline constexpr int kInterfaceList = 8;

// Entry kinds of list 1 (value 2).
inline constexpr int kKindSkill = 1;
inline constexpr int kKindLineAbility = 2;
inline constexpr int kKindStyle = 3;
inline constexpr int kKindSong = 4;
inline constexpr int kKindSpellSkill = 5;
inline constexpr int kKindWaterSkill = 6;

struct AbilityEntry {
    std::array<std::int32_t, 10> value{};  // value[1] .. value[9]; value[0] is not used
    std::int32_t id = 0;
    char name[kListTextSize] = {};
    char text[kListTextSize] = {};  // second text; list 7: the description

    bool Used() const { return name[0] != 0; }
};

using AbilityList = std::array<AbilityEntry, kAbilityListEntries>;

// Where the k-th list-1 entry after the specialisations shows in the sheet.
enum class SheetOutput : std::int32_t { None = 0, Skills = 1, Styles = 2, AbilityLines = 3 };
struct SheetMapEntry {
    SheetOutput list = SheetOutput::None;
    std::int32_t position = 0;  // ability lines: line slot x 100 + place
};

struct TrainerRecord {
    std::array<std::int32_t, 3> value{};
    char name[kListTextSize] = {};
};
using TrainerTable = std::array<TrainerRecord, kTrainerRecords>;

struct CharacterLists {
    std::array<AbilityList, kAbilityListCount> lists{};
    AbilityLineTable abilityLines;
    SkillLineTable spellLines;
    SkillLineTable styleLines;
    std::array<SheetMapEntry, kSheetMapEntries> sheetMap{};
    SheetLists sheet;
    std::array<TrainerTable, 2> trainers{};  // trainer kind 1, other kinds
    std::int32_t sheetValues[3] = {};
    // Raised while building the sheet and the effects bar.
    bool climbWalls = false;
    int waterBreathingPercent = 0;
    bool effect7092 = false;
    // What the last selection accessor chose, for the following use command.
    int chosenPosition = 0;
    int chosenKind = 0;
};
CharacterLists& Lists();
AbilityList& ListEntries(int list);

// Empties every list, the line tables, the sheet map and the sheet lists.
void ClearCharacterListTables();
