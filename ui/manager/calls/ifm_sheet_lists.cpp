/*
 * Checks and reshapes the player's tables, then hands them to the current interface manager or its
 * data store. Most calls are one step and do nothing without a manager. Two do more: the spell
 * lines are merged from two tables into one buffer, and the trade skills go through a window hook
 * before they reach the store. The slot timers end up in one manager call that counts in
 * milliseconds and tells the bars apart by drag kind.
 */
#include "ui/manager/calls/ifm_sheet_lists.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/data/sheet_list_writers.h"
#include "ui/manager/records/record_layouts.h"
#include "util/string_table.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kIconBarSource = 14;
constexpr int kMergedLinesBeforeAbilities = 29;

// A line counts only with both a name and a non-zero byte at kLineEntryBase, so a zeroed line
// reads as unused.
bool LineInUse(const std::uint8_t* pucLine) { return HasName(pucLine) && pucLine[kLineEntryBase] != 0; }

bool SameTextNoCase(std::string_view a, const char* b)
{
    // The lengths are compared first, so a mere prefix does not match, and the view needs no
    // terminating zero.
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

}  // namespace

int IFM_SetSpellLines(const std::uint8_t* pucTableA, const std::uint8_t* pucTableB)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !pucTableA || !pucTableB)
        return 0;
    // Zero-filled, so the places after the last taken line read as unused to the manager's side.
    std::vector<std::uint8_t> kMerged(static_cast<size_t>(kSpellLines) * kLineSize, 0);
    int iTaken = 0;
    // Appends without a bounds check. The loops below keep the limit: table B gives at most 20
    // lines, and the other two steps test iTaken first.
    const auto kTake = [&](const std::uint8_t* pucLine) {
        std::memcpy(kMerged.data() + iTaken * kLineSize, pucLine, kLineSize);
        ++iTaken;
    };
    const char* pcAbilities = GetGameText("Abilities", 1323);
    const std::uint8_t* pucAbilities = nullptr;
    for (int l = 0; l < kSpellTableLines; ++l) {
        const std::uint8_t* pucLine = pucTableB + l * kLineSize;
        if (!LineInUse(pucLine))
            continue;
        // The abilities line is only remembered here, so that it can go in last. If several lines
        // match, the last one wins and the others are left out.
        if (SameTextNoCase(RecordText(pucLine, 0, kLineNameSize), pcAbilities))
            pucAbilities = pucLine;
        else
            kTake(pucLine);
    }
    // Stopping at 29 keeps the thirtieth place free for the abilities line. With 12 other lines
    // from B and 20 in A, 17 of A's are taken and the abilities line lands at index 29. The limit
    // holds even when B has no such line.
    for (int l = 0; l < kSpellTableLines && iTaken < kMergedLinesBeforeAbilities; ++l)
        if (LineInUse(pucTableA + l * kLineSize))
            kTake(pucTableA + l * kLineSize);
    if (pucAbilities && iTaken < kSpellLines)
        kTake(pucAbilities);
    pkManager->SetSpellLines(kMerged.data());
    return 1;
}

void IFM_SetIconBarLine(const std::uint8_t* pucLine)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetIconBarLine(pucLine);
}

void IFM_SetCharacterStats(const std::uint8_t* pucRecord)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current(); pkManager && pucRecord)
        pkManager->SetCharacterSheet(pucRecord);
}

void IFM_SetAbilityList(const std::uint8_t* pucRecords)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetAbilityList(pucRecords);
}

void IFM_SetSpecializationList(const std::uint8_t* pucRecords)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSpecializationList(pucRecords);
}

void IFM_SetCombatStyles(const std::uint8_t* pucLines)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetCombatStyles(pucLines);
}

void IFM_SetAdditionalInfo(const std::uint8_t* pucRecords)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        WriteAdditionalInfo(*pkManager->GetDataStore(), pucRecords);
}

void IFM_SetTradeSkills(const std::uint8_t* pucRecords)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !pucRecords)
        return;
    // The hook and the store both work on this copy, so the caller's table stays untouched. The
    // hook runs first, so a change it made to the buffer would reach the store too.
    std::array<std::uint8_t, kTradeSkillRecords * kListRecordSize> aucRecords;
    std::memcpy(aucRecords.data(), pucRecords, aucRecords.size());
    if (const auto tradeSkills = GetWindowFactory().tradeSkills)
        tradeSkills(aucRecords.data());
    WriteTradeSkills(*pkManager->GetDataStore(), aucRecords.data());
    RefreshEntryIcons(*pkManager);
}

void IFM_SetSlotTimerKind8(int iSeconds, int iIndex)
{
    // The manager counts in milliseconds, so 30 seconds go in as 30000.
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSlotTimer(iSeconds * kMillisecondsPerSecond, InterfaceManager::kDragKindAbility, iIndex);
}

void IFM_SetSlotTimerKind35(int iSeconds, int iIndex)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSlotTimer(iSeconds * kMillisecondsPerSecond, InterfaceManager::kDragKindStyle, iIndex);
}

void IFM_SetSlotTimer(int iSource, int iIndex, int iMilliseconds)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // Other sources are ignored. The time is already in milliseconds and is passed on unscaled.
    if (pkManager && iSource == kIconBarSource)
        pkManager->SetSlotTimer(iMilliseconds, InterfaceManager::kDragKindIconBar, iIndex);
}

void IFM_SwapQuickbarItemSlots(int iSlotA, int iSlotB)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SwapQuickbarItemSlots(iSlotA, iSlotB);
}

int IFM_GetSlotAtPoint(int* piSlotKind, int iX, int iY, int iBar)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager) {
        if (piSlotKind)
            *piSlotKind = 0;
        return 0;
    }
    const auto [iKind, iValue] = pkManager->GetSlotAtPoint(iBar, iX, iY);
    // With no slot under the point *piSlotKind is not written, so callers must test for -1 before
    // they read it.
    if (iKind == -1 && iValue == -1)
        return -1;
    if (piSlotKind)
        *piSlotKind = IFM_QuickbarSlotKind(iKind);
    return iValue;
}

int IFM_CheckAutoPlaceLevel()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return -1;
    const ProgressValue* pkLevel = pkManager->GetDataStore()->FindNumber("stats_level");
    // Setting the timer to 0 is all that happens here. A missing level leaves it alone, and the
    // result is still 1.
    if (pkLevel && InterfaceManager::kAutoPlaceLevelCap >= pkLevel->value)
        pkManager->autoPlaceTimer = 0;
    return 1;
}
