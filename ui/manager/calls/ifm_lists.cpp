#include "ui/manager/calls/ifm_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

InterfaceListCalls gCalls;

void RecordEntryTimer(int kind, int position, int milliseconds) {
    const int slot = gCalls.entryTimers % 8;
    gCalls.timerKind[slot] = kind;
    gCalls.timerPosition[slot] = position;
    gCalls.timerMilliseconds[slot] = milliseconds;
    ++gCalls.entryTimers;
}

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

InterfaceListCalls& RecordedInterfaceListCalls() { return gCalls; }

// The skills are the 80-entry ability list of the quick bars' drag kind 8;
// the style list has no table of the interface's own.
void IFM_SetSheetLists(const SheetLists& lists) {
    ++gCalls.sheetCalls;
    gCalls.sheet = lists;
    IFM_SetSpecializationList(ListBytes(lists.specialisations, kSpecializationRecords).data());
    IFM_SetAbilityList(ListBytes(lists.skills, kAbilityRecords).data());
}

// The ability lines are the ten combat-style lines.
void IFM_SetAbilityLines(const AbilityLineTable& lines) {
    ++gCalls.abilityLineCalls;
    gCalls.abilityLines = lines;
    IFM_SetCombatStyles(LineBytes(lines.lines).data());
}

void IFM_SetLineTables(const SkillLineTable& spellLines, const SkillLineTable& styleLines) {
    ++gCalls.lineTableCalls;
    gCalls.spellLines = spellLines;
    gCalls.styleLines = styleLines;
    IFM_SetSpellLines(LineBytes(spellLines.lines).data(), LineBytes(styleLines.lines).data());
}

void IFM_RefreshQuickbarIcons() {
    ++gCalls.quickbarRefreshes;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager) RefreshEntryIcons(*manager);
}

void IFM_SetLinesReady(int flag) {
    gCalls.linesReady = flag;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->linesReady = flag;
}

// The numbers and titles of the ability lines the service sent last.
const char* IFM_GetLineName(int line) {
    for (const SkillLine& kept : gCalls.abilityLines.lines)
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
    ++gCalls.barCalls;
    gCalls.bar = bar;
    InterfaceManager* manager = InterfaceManager::Current();
    if (!manager) return;
    std::vector<std::uint8_t> line(kLineSize);
    WriteEffectsBarBytes(bar, line.data());
    manager->SetIconBarLine(line.data());
    if (ManagedEffectIcons* icons = manager->GetEffectIcons()) icons->SetEffects(line.data(), GetTickCount());
}

void IFM_SetEffectTimer(int window, int entry, int milliseconds) {
    if (window != kEffectsBarWindow) return;
    ++gCalls.effectTimers;
    gCalls.lastTimerEntry = entry;
    gCalls.lastTimerMilliseconds = milliseconds;
    InterfaceManager* manager = InterfaceManager::Current();
    if (!manager) return;
    manager->SetSlotTimer(milliseconds, InterfaceManager::kDragKindIconBar, entry);
    if (ManagedEffectIcons* icons = manager->GetEffectIcons()) icons->StartCountdown(entry, milliseconds, GetTickCount());
}

void IFM_SetSpellList(const SpellListRow* rows, int count) {
    // provisional: the full version fills the spell list window
    ++gCalls.spellListCalls;
    gCalls.spellListCount = std::clamp(count, 0, 150);
    std::copy_n(rows, gCalls.spellListCount, gCalls.spellList);
}

// The interface list is the player's trade skills: each entry's id names
// its trade skill, its value is the skill's level.
void IFM_SetInterfaceList(const InterfaceListRow* rows, int count) {
    ++gCalls.interfaceListCalls;
    gCalls.interfaceListCount = std::clamp(count, 0, kInterfaceListEntries);
    std::copy_n(rows, gCalls.interfaceListCount, gCalls.interfaceList);
    std::uint8_t records[kTradeSkillRecords * kListRecordSize] = {};
    for (int i = 0; i < gCalls.interfaceListCount && i < kTradeSkillRecords; ++i)
        WriteTradeSkillRecordBytes(rows[i], records + i * kListRecordSize);
    IFM_SetTradeSkills(records);
}

void IFM_SetSpellLineTimer(int seconds, int line, int place) {
    RecordEntryTimer(0, line * 100 + place, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindSpell, line * 100 + place);
}

void IFM_SetSkillTimer(int seconds, int position) {
    RecordEntryTimer(1, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindAbility, position);
}

void IFM_SetStyleTimer(int seconds, int position) {
    RecordEntryTimer(2, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, kDragKindStyleList, position);
}

void IFM_SetAbilityTimer(int seconds, int position) {
    RecordEntryTimer(3, position, seconds * kMillisecondsPerSecond);
    StartSlotTimer(seconds, InterfaceManager::kDragKindStyle, position);
}
