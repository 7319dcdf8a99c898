#include "ui/manager/calls/ifm_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_sheet_lists.h"
#include "ui/manager/calls/unplaced_values.h"
#include "platform/system/clock.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_effect_icons.h"
#include "ui/manager/records/line_conversion.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/records/sheet_tables.h"

namespace {

constexpr int kEffectsBarWindow = 14;
constexpr int kMillisecondsPerSecond = 1000;
// The style list's entries on the quick bars: the n-th entry of a style kind.
constexpr int kDragKindStyleList = 34;

// The ability lines the service sent last, for their names.
AbilityLineTable gAbilityLines;

// The entry timers' kinds, as the watch reports them.
constexpr int kSpellLineTimer = 0;
constexpr int kSkillTimer = 1;
constexpr int kStyleTimer = 2;
constexpr int kAbilityTimer = 3;

template <int N>
std::vector<std::uint8_t> ListBytes(const SheetListEntry (&entries)[N], int records) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * kListRecordSize, 0);
    for (int i = 0; i < N && i < records; ++i) WriteListRecordBytes(entries[i], bytes.data() + i * kListRecordSize);
    return bytes;
}

template <int N>
std::vector<std::uint8_t> LineBytes(const SkillLine (&lines)[N]) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(N) * kLineSize, 0);
    for (int l = 0; l < N; ++l) WriteLineBytes(lines[l], bytes.data() + l * kLineSize);
    return bytes;
}

void StartSlotTimer(int seconds, int kind, int index) {
    if (InterfaceManager* manager = InterfaceManager::Current())
        manager->SetSlotTimer(seconds * kMillisecondsPerSecond, kind, index);
}

}  // namespace

// The skills are the 80-entry ability list of the quick bars' drag kind 8;
// the style list has no table of the interface's own.
void IFM_SetSheetLists(const SheetLists& lists) {
    WatchCall("IFM_SetSheetLists", lists);
    IFM_SetSpecializationList(ListBytes(lists.specialisations, kSpecializationRecords).data());
    IFM_SetAbilityList(ListBytes(lists.skills, kAbilityRecords).data());
}

// The ability lines are the ten combat-style lines.
void IFM_SetAbilityLines(const AbilityLineTable& lines) {
    WatchCall("IFM_SetAbilityLines", lines);
    gAbilityLines = lines;
    IFM_SetCombatStyles(LineBytes(lines.lines).data());
}

void IFM_SetLineTables(const SkillLineTable& spellLines, const SkillLineTable& styleLines) {
    WatchCall("IFM_SetLineTables", spellLines, styleLines);
    IFM_SetSpellLines(LineBytes(spellLines.lines).data(), LineBytes(styleLines.lines).data());
}

void IFM_RefreshQuickbarIcons() {
    WatchCall("IFM_RefreshQuickbarIcons");
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager) RefreshEntryIcons(*manager);
}

void IFM_SetLinesReady(int flag) {
    WatchCall("IFM_SetLinesReady", flag);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->linesReady = flag;
}

// The numbers and titles of the ability lines the service sent last.
const char* IFM_GetLineName(int line) {
    for (const SkillLine& kept : gAbilityLines.lines)
        if (kept.number == line && kept.number >= 0) return kept.title;
    return "";
}

void IFM_SetSheetValues(const std::int32_t (&values)[3]) {
    // provisional: no stats window is named for the three sheet values
    SetUnplacedNumbers(kSheetListValueKey, {values[0], values[1], values[2]});
}

// The bar is the icon bar line of the player's tables and of the effect
// icons.
void IFM_SetEffectsBar(const EffectsBar& bar) {
    WatchCall("IFM_SetEffectsBar", bar);
    InterfaceManager* manager = InterfaceManager::Current();
    if (!manager) return;
    std::vector<std::uint8_t> line(kLineSize);
    WriteEffectsBarBytes(bar, line.data());
    manager->SetIconBarLine(line.data());
    if (ManagedEffectIcons* icons = manager->GetEffectIcons()) icons->SetEffects(line.data(), GetTickCount());
}

void IFM_SetEffectTimer(int window, int entry, int milliseconds) {
    if (window != kEffectsBarWindow) return;
    WatchCall("IFM_SetEffectTimer", entry, milliseconds);
    InterfaceManager* manager = InterfaceManager::Current();
    if (!manager) return;
    manager->SetSlotTimer(milliseconds, InterfaceManager::kDragKindIconBar, entry);
    if (ManagedEffectIcons* icons = manager->GetEffectIcons()) icons->StartCountdown(entry, milliseconds, GetTickCount());
}

void IFM_SetSpellList(const SpellListRow* rows, int count) {
    // provisional: no window is named for the spell list
    const int shown = std::clamp(count, 0, kSpellListRows);
    WatchCall("IFM_SetSpellList", rows, shown);
    WriteSpellList(rows, shown);
}

// The interface list is the player's trade skills: each entry's id names
// its trade skill, its value is the skill's level.
void IFM_SetInterfaceList(const InterfaceListRow* rows, int count) {
    const int shown = std::clamp(count, 0, kInterfaceListEntries);
    WatchCall("IFM_SetInterfaceList", rows, shown);
    std::uint8_t records[kTradeSkillRecords * kListRecordSize] = {};
    for (int i = 0; i < shown && i < kTradeSkillRecords; ++i)
        WriteTradeSkillRecordBytes(rows[i], records + i * kListRecordSize);
    IFM_SetTradeSkills(records);
}

void IFM_SetSpellLineTimer(int seconds, int line, int place) {
    WatchCall("IFM_SetEntryTimer", kSpellLineTimer, line * 100 + place, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindSpell, line * 100 + place);
}

void IFM_SetSkillTimer(int seconds, int position) {
    WatchCall("IFM_SetEntryTimer", kSkillTimer, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindAbility, position);
}

void IFM_SetStyleTimer(int seconds, int position) {
    WatchCall("IFM_SetEntryTimer", kStyleTimer, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, kDragKindStyleList, position);
}

void IFM_SetAbilityTimer(int seconds, int position) {
    WatchCall("IFM_SetEntryTimer", kAbilityTimer, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindStyle, position);
}
