#include "ui/manager/calls/ifm_lists.h"

#include <algorithm>

namespace {

constexpr int kEffectsBarWindow = 14;
constexpr int kMillisecondsPerSecond = 1000;

InterfaceListCalls gCalls;

void RecordEntryTimer(int kind, int position, int milliseconds) {
    const int slot = gCalls.entryTimers % 8;
    gCalls.timerKind[slot] = kind;
    gCalls.timerPosition[slot] = position;
    gCalls.timerMilliseconds[slot] = milliseconds;
    ++gCalls.entryTimers;
}

}  // namespace

InterfaceListCalls& RecordedInterfaceListCalls() { return gCalls; }

void IFM_SetSheetLists(const SheetLists& lists) {
    // provisional: the full version copies the specialisation, skill and style lists into the stats window
    ++gCalls.sheetCalls;
    gCalls.sheet = lists;
}

void IFM_SetAbilityLines(const AbilityLineTable& lines) {
    // provisional: the full version copies the ability lines into the stats window
    ++gCalls.abilityLineCalls;
    gCalls.abilityLines = lines;
}

void IFM_SetLineTables(const SkillLineTable& spellLines, const SkillLineTable& styleLines) {
    // provisional: the full version copies the spell-line and style-line tables into the stats window
    ++gCalls.lineTableCalls;
    gCalls.spellLines = spellLines;
    gCalls.styleLines = styleLines;
}

void IFM_RefreshQuickbarIcons() {
    // provisional: the full version re-reads the icons of quick-bar slots holding line entries
    ++gCalls.quickbarRefreshes;
}

void IFM_SetLinesReady(int flag) {
    // provisional: the full version sets the interface's lines-ready flag
    gCalls.linesReady = flag;
}

const char* IFM_GetLineName(int) {
    // provisional: the full version returns the interface's name of the ability line
    return "";
}

void IFM_SetSheetValues(const std::int32_t (&values)[3]) {
    // provisional: the full version hands the three sheet values to the stats windows
    ++gCalls.sheetValueCalls;
    std::copy_n(values, 3, gCalls.sheetValues);
}

void IFM_SetEffectsBar(const EffectsBar& bar) {
    // provisional: the full version fills the effects bar window
    ++gCalls.barCalls;
    gCalls.bar = bar;
}

void IFM_SetEffectTimer(int window, int entry, int milliseconds) {
    // provisional: the full version starts the countdown of an effects bar entry
    if (window != kEffectsBarWindow) return;
    ++gCalls.effectTimers;
    gCalls.lastTimerEntry = entry;
    gCalls.lastTimerMilliseconds = milliseconds;
}

void IFM_SetSpellList(const SpellListRow* rows, int count) {
    // provisional: the full version fills the spell list window
    ++gCalls.spellListCalls;
    gCalls.spellListCount = std::clamp(count, 0, 150);
    std::copy_n(rows, gCalls.spellListCount, gCalls.spellList);
}

void IFM_SetTrainerLists(const TrainerListRow (&first)[kTrainerListEntries],
                         const TrainerListRow (&second)[kTrainerListEntries]) {
    // provisional: the full version fills the two lists of the trainer window
    ++gCalls.trainerCalls;
    std::copy_n(first, kTrainerListEntries, gCalls.trainerFirst);
    std::copy_n(second, kTrainerListEntries, gCalls.trainerSecond);
}

void IFM_SetInterfaceList(const InterfaceListRow* rows, int count) {
    // provisional: the full version fills the interface list of 20 entries
    ++gCalls.interfaceListCalls;
    gCalls.interfaceListCount = std::clamp(count, 0, kInterfaceListEntries);
    std::copy_n(rows, gCalls.interfaceListCount, gCalls.interfaceList);
}

void IFM_SetSpellLineTimer(int seconds, int line, int place) {
    // provisional: the full version starts the re-use countdown of a spell-line entry
    RecordEntryTimer(0, line * 100 + place, seconds * kMillisecondsPerSecond);
}

void IFM_SetSkillTimer(int seconds, int position) {
    // provisional: the full version starts the re-use countdown of a skills-list entry
    RecordEntryTimer(1, position, seconds * kMillisecondsPerSecond);
}

void IFM_SetStyleTimer(int seconds, int position) {
    // provisional: the full version starts the re-use countdown of a style-list entry
    RecordEntryTimer(2, position, seconds * kMillisecondsPerSecond);
}

void IFM_SetAbilityTimer(int seconds, int position) {
    // provisional: the full version starts the re-use countdown of an ability-line entry
    RecordEntryTimer(3, position, seconds * kMillisecondsPerSecond);
}
