#pragma once

#include <cstdint>

// The interface manager's flat calls for the character's lists: the
// character sheet lists, the ability, spell and style lines, the effects
// bar, the spell list, the trainer lists and the entry re-use timers.

inline constexpr int kListTextSize = 64;
inline constexpr int kLineEntries = 50;
inline constexpr int kAbilityLines = 10;
inline constexpr int kSkillLines = 20;
inline constexpr int kSheetSpecialisations = 60;
inline constexpr int kSheetListEntries = 80;
inline constexpr int kEffectsBarEntries = 21;
inline constexpr int kTrainerListEntries = 40;
inline constexpr int kInterfaceListEntries = 20;
inline constexpr int kSpellListRows = 150;

// One entry of an ability, spell or style line; a free entry has list
// index -1 (ability lines) or an empty name.
struct LineEntry {
    char name[kListTextSize] = {};
    std::int16_t order = 0;
    std::int16_t icon = 0;
    std::int16_t listIndex = -1;
    std::int32_t listKind = 0;  // 2 spell, 1 style
    std::int32_t line = 0;
    std::int32_t position = 0;
};

struct SkillLine {
    char title[kListTextSize] = {};
    std::int32_t number = -1;  // ability lines: the line number, -1 while free
    std::int32_t count = 0;    // entries filled from the front
    LineEntry entries[kLineEntries];
};

struct AbilityLineTable {
    SkillLine lines[kAbilityLines];
};

struct SkillLineTable {
    SkillLine lines[kSkillLines];
};

// One row of a character sheet list.
struct SheetListEntry {
    char name[kListTextSize] = {};
    std::int32_t value = 0;  // level or order
    std::int32_t icon = -1;
    std::int32_t rangeMark = 0;  // specialisations: the level is a range
};

struct SheetLists {
    SheetListEntry specialisations[kSheetSpecialisations];
    int specialisationCount = 0;
    SheetListEntry skills[kSheetListEntries];
    int skillCount = 0;
    SheetListEntry styles[kSheetListEntries];
    int styleCount = 0;
};

struct BarEntry {
    char name[kListTextSize] = {};
    std::int32_t order = 0;
    std::int32_t icon = -1;
    std::int32_t duration = 0;  // milliseconds
};

struct EffectsBar {
    char title[16] = {};
    BarEntry entries[kEffectsBarEntries];
};

struct SpellListRow {
    char name[kListTextSize] = {};
    char description[kListTextSize] = {};
    std::int32_t order = 0;
    std::int32_t icon = -1;
};

struct TrainerListRow {
    char name[kListTextSize] = {};
    std::int32_t value = 0;
    std::int32_t icon = -1;
};

struct InterfaceListRow {
    char name[kListTextSize] = {};
    std::int32_t value = 0;
    std::int32_t shown = 0;
    std::int32_t icon = -1;
    std::int32_t id = 0;
};

void IFM_SetSheetLists(const SheetLists& lists);
void IFM_SetAbilityLines(const AbilityLineTable& lines);
void IFM_SetLineTables(const SkillLineTable& spellLines, const SkillLineTable& styleLines);
void IFM_RefreshQuickbarIcons();
void IFM_SetLinesReady(int flag);
// The interface's name of an ability line number.
const char* IFM_GetLineName(int line);
void IFM_SetSheetValues(const std::int32_t (&values)[3]);
void IFM_SetEffectsBar(const EffectsBar& bar);
// Starts the countdown of effects-bar slot 0..20 of window 14.
void IFM_SetEffectTimer(int window, int entry, int milliseconds);
void IFM_SetSpellList(const SpellListRow* rows, int count);
void IFM_SetInterfaceList(const InterfaceListRow* rows, int count);
// Re-use countdowns (seconds x 1000 ms) of the entries the interface shows.
void IFM_SetSpellLineTimer(int seconds, int line, int place);
void IFM_SetSkillTimer(int seconds, int position);
void IFM_SetStyleTimer(int seconds, int position);
void IFM_SetAbilityTimer(int seconds, int position);
