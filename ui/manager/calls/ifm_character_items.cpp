/*
 * Carries item records, encumbrance, group members and effects from flat calls to the character
 * sheet, the data store and the map, and looks up item slots and spell-line entries. The setters
 * fetch the manager anew and do nothing without it; record pointers are checked for null as well.
 * The sheet is reached as a CharacterItemTables, and where a call also feeds the store or another
 * window, that part goes on when the sheet is missing. The two lookups that return values use the
 * manager unchecked, so it must exist before they are called.
 */
#include "ui/manager/calls/ifm_character_items.h"

#include <array>
#include <cstring>

#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/manager/core/character_item_tables.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/mount_display.h"
#include "ui/manager/data/character_writers.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/line_search.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/records/sheet_tables.h"
#include "ui/manager/windows/map_window.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kBackpackFlagByte = 30;
constexpr int kFreeSlotSearchFirst = 28;
constexpr int kFreeSlotSearchCount = 40;
constexpr int kNoPage = -1;

enum LineEntryType : std::int32_t { kEntryById = 1, kEntryByTwoKeys = 2 };

CharacterItemTables* ItemTables(InterfaceManager& kManager)
{
    // The cast gives null both when the window is missing and when it is of another type, so
    // callers need a single test.
    return dynamic_cast<CharacterItemTables*>(kManager.GetWindowByIndex(kWindowStats));
}

int MountPage(const InterfaceManager& kManager)
{
    const auto* pkMount = dynamic_cast<const MountDisplay*>(kManager.GetTemplateWindow(kWindowMount));
    // Without the mount window the page is -1, which is handed on to RefreshMountSlots as it is.
    return pkMount != nullptr ? pkMount->GetBagPage() : kNoPage;
}

void SetTimerOfFoundEntry(int iSeconds, std::int32_t iType, std::int32_t iKey, std::int32_t iSecondKey)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    // The search gives the entry's place in the whole table, and that same number names the slot
    // for the timer. A negative result means no match, and no timer is touched.
    const int iEntry = FindLineEntry(pkManager->Sheet().spellLines.data(), kSpellLines, iType, iKey, iSecondKey);
    if (iEntry >= 0)
        pkManager->SetSlotTimer(iSeconds * kMillisecondsPerSecond, InterfaceManager::kDragKindSpell, iEntry);
}

}  // namespace

void IFM_SetEquipment(const std::uint8_t* records)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // The tables are looked up only when both the manager and the records are present; null
    // records leave the window's equipment as it was.
    if (CharacterItemTables* pkTables = pkManager && records ? ItemTables(*pkManager) : nullptr)
        pkTables->SetEquipmentRecords(records);
}

void IFM_SetEquipmentExtra(const std::uint8_t* records, int a, int b, int c, int d)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // The window takes the four integers as one array, so their order here must stay a, b, c, d.
    const std::int32_t aiValues[CharacterItemTables::kExtraValues] = {a, b, c, d};
    if (CharacterItemTables* pkTables = pkManager && records ? ItemTables(*pkManager) : nullptr)
        pkTables->SetWeaponRecords(records, aiValues);
}

void IFM_SetBackpackItems(const std::uint8_t* records)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !records)
        return;
    // The caller's records are read-only, so the flag bytes are cleared in a local copy that holds
    // the full set of records. The caller must supply that many, as the copy reads them without a
    // count.
    std::array<std::uint8_t, CharacterItemTables::kBackpackRecords * kItemRecordSize> aucRecords;
    std::memcpy(aucRecords.data(), records, aucRecords.size());
    // The flag byte shares its place with the name's field: a name that
    // reaches it is kept whole.
    for (int iRecord = 0; iRecord < CharacterItemTables::kBackpackRecords; ++iRecord) {
        std::uint8_t* pucRecord = aucRecords.data() + iRecord * kItemRecordSize;
        // A name of 29 characters fills bytes 0-28 and ends at byte 29, so byte 30 is free to be
        // cleared. A name of 31 fills bytes 0-30, and clearing byte 30 would cut off its last
        // character.
        if (RecordText(pucRecord, 0, kItemNameSize).size() < kBackpackFlagByte)
            pucRecord[kBackpackFlagByte] = 0;
    }
    if (CharacterItemTables* pkTables = ItemTables(*pkManager))
        pkTables->SetBackpackRecords(aucRecords.data());
    // Set even without the character sheet, since the mount window's slots are refreshed either
    // way.
    pkManager->backpackChanged = true;
    pkManager->RefreshMountSlots(MountPage(*pkManager));
}

void IFM_SetEncumbrance(int maximum, int current)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    if (CharacterItemTables* pkTables = ItemTables(*pkManager))
        pkTables->SetEncumbrance(maximum, current);
    // Both numbers go to the store whether or not the sheet took them.
    SetStoreNumber(*pkManager->GetDataStore(), "max_encumberance", static_cast<float>(maximum));
    SetStoreNumber(*pkManager->GetDataStore(), "cur_encumberance", static_cast<float>(current));
}

int IFM_FindFreeItemSlot()
{
    const CharacterItemTables* pkTables = ItemTables(*InterfaceManager::Current());
    // Testing pkTables in the loop condition skips the search when the sheet is missing, which
    // leaves the -1 below.
    for (int iEntry = kFreeSlotSearchFirst; pkTables && iEntry < kFreeSlotSearchFirst + kFreeSlotSearchCount; ++iEntry) {
        const std::uint8_t* pucRecord = pkTables->ItemTableRecord(iEntry);
        // An entry without a record is passed over, not taken for a free slot.
        if (pucRecord && RecordInt(pucRecord, kItemId) == -1)
            return iEntry;
    }
    return -1;
}

void IFM_GetLineEntryValues(int entryId, int* type, int* key, int* secondKey)
{
    const int iLine = entryId / 100;
    const int iEntry = entryId % 100;
    // The sign needs its own test: -5 / 100 is 0 and -5 % 100 is -5, which would pass both upper
    // limits and point before the table.
    if (entryId < 0 || iLine >= kSpellLines || iEntry >= kEntriesPerLine)
        return;
    const std::uint8_t* pucEntry =
        LineEntryAt(InterfaceManager::Current()->Sheet().spellLines.data() + iLine * kLineSize, iEntry);
    // Each output may be null when the caller has no use for it.
    if (type)
        *type = RecordInt(pucEntry, kEntryType);
    if (key)
        *key = RecordInt(pucEntry, kEntryKeyHigh);
    if (secondKey)
        *secondKey = RecordInt(pucEntry, kEntryKeyLow);
}

void IFM_SetSlotTimerById(int seconds, int key) { SetTimerOfFoundEntry(seconds, kEntryById, 0, key); }

void IFM_SetSlotTimerById2(int seconds, int key1, int key2)
{
    SetTimerOfFoundEntry(seconds, kEntryByTwoKeys, key1, key2);
}

void IFM_RefreshQuickbarItemIcons()
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->RefreshQuickbarItemIcons();
}

void IFM_RefreshQuickbarSpellIcons()
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->RefreshQuickbarSpellIcons();
}

void IFM_SetGroupMembers(int value, const std::uint8_t* records)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !records)
        return;
    if (CharacterItemTables* pkTables = ItemTables(*pkManager))
        pkTables->SetGroupMembers(records, value);
    // The store is written even when the sheet is missing; the markers follow only if there is a
    // map window.
    WriteGroupMembers(*pkManager->GetDataStore(), records, value);
    if (MapWindow* pkMap = MapWindowOfInterface())
        pkMap->PlaceGroupMarkers();
}

void IFM_SetConcentrationList(const std::uint8_t* records)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current(); pkManager && records)
        WriteConcentrationList(*pkManager->GetDataStore(), records);
}
