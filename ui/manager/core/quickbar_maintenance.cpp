#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "ui/framework/core/blink_timer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/sheet_list_writers.h"
#include "ui/manager/records/sheet_tables.h"

namespace {

constexpr int kAutoPlaceSlots = 10;
constexpr int kLearntValue = 72;
constexpr int kCommandSlots[] = {0, 6, 7, 8, 9};
constexpr int kFirstCommand = 1000;

using Candidates = std::vector<std::pair<int, int>>;

// A line with its named entries sorted by their sort value (stable) from
// entry 0 on; the positions after them keep the received entries.
void PrepareLine(const std::uint8_t* pucReceived, std::uint8_t* pucPrepared)
{
    std::memcpy(pucPrepared, pucReceived, kLineSize);
    std::array<int, kEntriesPerLine> aiNamed{};
    int iNamed = 0;
    for (int e = 0; e < kEntriesPerLine; ++e)
        if (HasName(LineEntryAt(pucReceived, e)))
            aiNamed[static_cast<size_t>(iNamed++)] = e;
    std::stable_sort(aiNamed.begin(), aiNamed.begin() + iNamed, [pucReceived](int a, int b) {
        return RecordShort(LineEntryAt(pucReceived, a), kEntrySortValue) <
               RecordShort(LineEntryAt(pucReceived, b), kEntrySortValue);
    });
    for (int i = 0; i < iNamed; ++i)
        std::memcpy(pucPrepared + kLineEntryBase + i * kLineEntrySize,
                    LineEntryAt(pucReceived, aiNamed[static_cast<size_t>(i)]), kLineEntrySize);
}

// Hands prepared lines to the character stats window through the factory's
// setter, when both exist.
void ShowOnStatsWindow(InterfaceManager& kManager, void (*show)(GridPanel&, const std::uint8_t*),
                       const std::uint8_t* pucLines)
{
    if (GridPanel* pkStats = kManager.GetWindowByIndex(kWindowStats); pkStats && show)
        show(*pkStats, pucLines);
}

std::vector<std::uint8_t> PrepareLines(const std::uint8_t* pucLines, int iLines)
{
    std::vector<std::uint8_t> kPrepared(static_cast<size_t>(iLines) * kLineSize);
    for (int l = 0; l < iLines; ++l)
        PrepareLine(pucLines + l * kLineSize, kPrepared.data() + l * kLineSize);
    return kPrepared;
}

bool Learnt(const std::uint8_t* pucRecord) { return HasName(pucRecord) && RecordInt(pucRecord, kLearntValue) > 0; }

// Maps inventory numbering of item slots to the quick bar's and back.
int ToInventorySlot(int iSlot)
{
    if (iSlot >= 0 && iSlot <= 3)
        return iSlot + 10;
    if (iSlot >= 10 && iSlot <= 25)
        return iSlot + 11;
    return iSlot;
}

int FromInventorySlot(int iSlot)
{
    if (iSlot >= 10 && iSlot <= 13)
        return iSlot - 10;
    if (iSlot >= 21 && iSlot <= 36)
        return iSlot - 11;
    return iSlot;
}

}  // namespace

SheetTables& InterfaceManager::Sheet() { return *m_spSheet; }

template <class Visit>
void InterfaceManager::ForEachQuickbarSlot(Visit&& kVisit)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (ManagedQuickbar* pkBar = GetQuickbar(iBar))
            for (int iSlot = 0; iSlot < ManagedQuickbar::kSlots; ++iSlot)
                if (SelectionRecord* pkRecord = pkBar->GetSlot(iSlot))
                    kVisit(iBar, *pkBar, iSlot, *pkRecord);
}

bool InterfaceManager::FirstBarHolds(int iKind, int iIndex)
{
    ManagedQuickbar* pkBar = GetQuickbar(0);
    if (!pkBar)
        return false;
    for (int iSlot = 0; iSlot < kAutoPlaceSlots; ++iSlot) {
        const SelectionRecord* pkRecord = pkBar->GetSlot(iSlot);
        if (pkRecord && pkRecord->kind == iKind && pkRecord->index == iIndex)
            return true;
    }
    return false;
}

void InterfaceManager::PlaceOnFirstBar(int iKind, int iIndex)
{
    ManagedQuickbar* pkBar = GetQuickbar(0);
    if (!pkBar || FirstBarHolds(iKind, iIndex))
        return;
    for (int iSlot = 0; iSlot < kAutoPlaceSlots; ++iSlot) {
        const SelectionRecord* pkRecord = pkBar->GetSlot(iSlot);
        if (pkRecord && pkRecord->kind == -1 && pkRecord->index == -1) {
            SetQuickbarSlot(iSlot, 0, iKind, iIndex, false, nullptr, 0);
            return;
        }
    }
}

bool InterfaceManager::IsAutoPlaceOpen() const { return autoPlaceTimer >= 0; }

void InterfaceManager::SetSlotTimer(int iMilliseconds, int iKind, int iIndex)
{
    SheetTables& kSheet = Sheet();
    bool bQuickbars = true;
    switch (iKind) {
    case kDragKindAbility:
        if (iIndex >= 0 && iIndex < kAbilityRecords)
            kSheet.abilityTimers[static_cast<size_t>(iIndex)] = iMilliseconds;
        break;
    case kDragKindItem:
        if (iIndex >= 0 && iIndex <= 4)
            kSheet.firstItemTimers[static_cast<size_t>(iIndex + 3)] = iMilliseconds;
        else if (iIndex >= 10 && iIndex <= 27)
            kSheet.firstItemTimers[static_cast<size_t>(iIndex)] = iMilliseconds;
        else if (iIndex >= 40 && iIndex <= 80)
            kSheet.secondItemTimers[static_cast<size_t>(iIndex)] = iMilliseconds;
        break;
    case kDragKindSpell: {
        const int iLine = iIndex / 100;
        const int iEntry = iIndex % 100 % kEntriesPerLine;
        if (iIndex >= 0 && iLine < kSpellLines) {
            std::uint8_t* pucEntry = kSheet.spellLines.data() + iLine * kLineSize + kLineEntryBase +
                                     iEntry * kLineEntrySize;
            std::memcpy(pucEntry + kEntryTimer, &iMilliseconds, sizeof(iMilliseconds));
        }
        break;
    }
    case kDragKindIconBar:
        bQuickbars = false;
        if (iIndex >= 0 && iIndex < SheetTables::kIconBarIcons)
            kSheet.iconBarTimers[static_cast<size_t>(iIndex)] = iMilliseconds;
        break;
    case kDragKindStyle:
        if (iIndex >= 0 && iIndex < SheetTables::kCombatStyleTimers)
            kSheet.combatStyleTimers[static_cast<size_t>(iIndex)] = iMilliseconds;
        break;
    default: bQuickbars = false; break;
    }
    if (bQuickbars)
        ForEachQuickbarSlot([&](int, ManagedQuickbar& kBar, int iSlot, const SelectionRecord& kRecord) {
            if (kRecord.kind == iKind && kRecord.index == iIndex)
                kBar.SetSlotTimer(iSlot, iMilliseconds);
        });
    if (m_spDragIcon && m_spDragIcon->selection.kind == iKind && m_spDragIcon->selection.index == iIndex)
        m_spDragIcon->SetFlash(BlinkTimer::MODE_PULSE, iMilliseconds);
}

void InterfaceManager::SetAbilityList(const std::uint8_t* pucRecords)
{
    SetLearntList(pucRecords, kAbilityRecords, kDragKindAbility, Sheet().abilities.data());
    WriteAbilities(*m_spDataStore, pucRecords);
    abilitiesReceived = true;
}

void InterfaceManager::SetSpecializationList(const std::uint8_t* pucRecords)
{
    SetLearntList(pucRecords, kSpecializationRecords, kDragKindSpecialization, Sheet().specializations.data());
    WriteSpecializations(*m_spDataStore, pucRecords);
}

void InterfaceManager::SetLearntList(const std::uint8_t* pucRecords, int iCount, int iKind, std::uint8_t* pucCurrent)
{
    Candidates kCandidates;
    for (int i = 0; i < iCount; ++i) {
        const std::uint8_t* pucReceived = pucRecords + i * kListRecordSize;
        if (IsAutoPlaceOpen() && !HasName(pucCurrent + i * kListRecordSize) && Learnt(pucReceived) &&
            !FirstBarHolds(iKind, i))
            kCandidates.emplace_back(iKind, i);
    }
    std::memcpy(pucCurrent, pucRecords, static_cast<size_t>(iCount) * kListRecordSize);
    for (const auto& [iCandidateKind, iIndex] : kCandidates)
        PlaceOnFirstBar(iCandidateKind, iIndex);
}

void InterfaceManager::SetCombatStyles(const std::uint8_t* pucLines)
{
    const std::vector<std::uint8_t> kPrepared = PrepareLines(pucLines, kCombatStyleLines);
    std::uint8_t* pucCurrent = Sheet().combatStyles.data();
    Candidates kCandidates;
    for (int l = 0; l < kCombatStyleLines && IsAutoPlaceOpen(); ++l)
        for (int e = 0; e < kEntriesPerLine; ++e) {
            const int iIndex = l * 100 + e;
            if (!HasName(LineEntryAt(pucCurrent + l * kLineSize, e)) &&
                HasName(LineEntryAt(kPrepared.data() + l * kLineSize, e)) && !FirstBarHolds(kDragKindStyle, iIndex))
                kCandidates.emplace_back(kDragKindStyle, iIndex);
        }
    WriteLineTable(*m_spDataStore, "stats_combat", kPrepared.data(), kCombatStyleLines);
    std::memcpy(pucCurrent, kPrepared.data(), kPrepared.size());
    ShowOnStatsWindow(*this, GetWindowFactory().statsListGroups, kPrepared.data());
    for (const auto& [iKind, iIndex] : kCandidates)
        PlaceOnFirstBar(iKind, iIndex);
}

void InterfaceManager::SetSpellLines(const std::uint8_t* pucLines)
{
    const std::vector<std::uint8_t> kPrepared = PrepareLines(pucLines, kSpellLines);
    Candidates kCandidates;
    for (int l = 0; l < kSpellLines; ++l)
        for (int e = 0; e < kEntriesPerLine; ++e) {
            const std::uint8_t* pucReceived = LineEntryAt(pucLines + l * kLineSize, e);
            std::uint8_t* pucPrevious = m_kPreviousSpells.data() + l * kLineSize + kLineEntryBase + e * kLineEntrySize;
            if (!HasName(pucReceived) ||
                RecordText(pucReceived, 0, kEntryNameSize) == RecordText(pucPrevious, 0, kEntryNameSize))
                continue;
            const int iIndex = l * 100 + e;
            if (IsAutoPlaceOpen() && !FirstBarHolds(kDragKindSpell, iIndex))
                kCandidates.emplace_back(kDragKindSpell, iIndex);
            std::memcpy(pucPrevious, pucReceived, kLineEntrySize);
        }
    RemapSpellSlots(Sheet().spellLines.data(), kPrepared.data());
    WriteLineTable(*m_spDataStore, "stats_spells", kPrepared.data(), kSpellLines);
    std::memcpy(Sheet().spellLines.data(), kPrepared.data(), kPrepared.size());
    ShowOnStatsWindow(*this, GetWindowFactory().statsSecondList, kPrepared.data());
    for (const auto& [iKind, iIndex] : kCandidates)
        PlaceOnFirstBar(iKind, iIndex);
}

bool InterfaceManager::IsQuickbarEmpty(int iBar)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    if (!pkBar)
        return false;
    for (int iSlot = 0; iSlot < ManagedQuickbar::kSlots; ++iSlot) {
        const SelectionRecord* pkRecord = pkBar->GetSlot(iSlot);
        if (pkRecord && pkRecord->kind != -1 && pkRecord->index != -1)
            return false;
    }
    return true;
}

void InterfaceManager::FillDefaultQuickbar()
{
    if (!GetQuickbar(0))
        return;
    defaultQuickbarFilled = true;
    for (int i = 0; i < static_cast<int>(std::size(kCommandSlots)); ++i)
        SetQuickbarSlot(kCommandSlots[i], 0, kDragKindCommand, kFirstCommand + i, false, nullptr, 0);
    const SheetTables& kSheet = Sheet();
    for (int i = 0; i < kAbilityRecords; ++i)
        if (Learnt(kSheet.abilities.data() + i * kListRecordSize))
            PlaceOnFirstBar(kDragKindAbility, i);
    for (int i = 0; i < kSpecializationRecords; ++i)
        if (Learnt(kSheet.specializations.data() + i * kListRecordSize))
            PlaceOnFirstBar(kDragKindSpecialization, i);
    const auto kPlaceNamed = [this](const std::uint8_t* pucLines, int iLines, int iKind) {
        for (int l = 0; l < iLines; ++l)
            for (int e = 0; e < kEntriesPerLine; ++e)
                if (HasName(LineEntryAt(pucLines + l * kLineSize, e)))
                    PlaceOnFirstBar(iKind, l * 100 + e);
    };
    kPlaceNamed(kSheet.combatStyles.data(), kCombatStyleLines, kDragKindStyle);
    kPlaceNamed(m_kPreviousSpells.data(), kSpellLines, kDragKindSpell);
}

void InterfaceManager::RemapSpellSlots(const std::uint8_t* pucPrevious, const std::uint8_t* pucNext)
{
    ForEachQuickbarSlot([&](int iBar, ManagedQuickbar&, int iSlot, const SelectionRecord& kRecord) {
        const int iLine = kRecord.index / 100;
        const int iEntry = kRecord.index % 100;
        if (kRecord.kind != kDragKindSpell || kRecord.index < 0 || iLine >= kSpellLines || iEntry >= kEntriesPerLine)
            return;
        const std::uint8_t* pucOld = LineEntryAt(pucPrevious + iLine * kLineSize, iEntry);
        const std::int32_t iKey = LineEntryKey(pucOld);
        const std::int32_t iType = RecordInt(pucOld, kEntryType);
        if (LineEntryKey(LineEntryAt(pucNext + iLine * kLineSize, iEntry)) == iKey)
            return;
        int iFound = -1;
        for (int l = 0; l < kSpellLines; ++l)
            for (int e = 0; e < kEntriesPerLine; ++e) {
                const std::uint8_t* pucCandidate = LineEntryAt(pucNext + l * kLineSize, e);
                if (LineEntryKey(pucCandidate) == iKey && RecordInt(pucCandidate, kEntryType) == iType) {
                    iFound = l * 100 + e;
                    break;
                }
            }
        if (iFound >= 0)
            SetQuickbarSlot(iSlot, iBar, kDragKindSpell, iFound, false, nullptr, 0);
    });
}

void InterfaceManager::SwapQuickbarItemSlots(int iSlotA, int iSlotB)
{
    ForEachQuickbarSlot([&](int iBar, ManagedQuickbar&, int iSlot, const SelectionRecord& kRecord) {
        if (kRecord.kind != kDragKindItem || kRecord.index < kItemIndexUnit)
            return;
        const int iUse = kRecord.index / kItemIndexUnit;
        int iInventory = ToInventorySlot(kRecord.index % kItemIndexUnit);
        if (iInventory == iSlotA)
            iInventory = iSlotB;
        else if (iInventory == iSlotB)
            iInventory = iSlotA;
        const int iIndex = FromInventorySlot(iInventory) + iUse * kItemIndexUnit;
        if (iIndex != kRecord.index)
            SetQuickbarSlot(iSlot, iBar, kDragKindItem, iIndex, false, nullptr, 0);
    });
}

void InterfaceManager::SetIconBarLine(const std::uint8_t* pucLine)
{
    std::memcpy(Sheet().iconBarLine.data(), pucLine, kLineSize);
}

std::pair<int, int> InterfaceManager::GetSlotAtPoint(int iBar, int iX, int iY)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    std::pair<int, int> kSlot{-1, -1};
    if (pkBar && pkBar->IsShown()) {
        const int iCell = pkBar->SlotAt(iX, iY);
        if (iCell >= 0)
            if (const SelectionRecord* pkRecord =
                    pkBar->GetSlot(pkBar->GetPage() * ManagedQuickbar::kSlotsPerPage + iCell))
                kSlot = {pkRecord->kind, pkRecord->value};
    }
    return kSlot;
}
