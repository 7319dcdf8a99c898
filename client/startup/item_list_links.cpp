/*
 * Turns the client's inventory records into what the interface draws. The interface asks for a
 * list through the installed painter, which sends worn items and backpack to the character sheet
 * and packs vault slots into byte records for the vault window. The inventory is read afresh on
 * each paint.
 */
#include "client/startup/item_list_links.h"

#include <array>

#include "client/state/records/inventory_table.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/items/inventory_lines.h"
#include "ui/windows/items/stats_item_records.h"

namespace {

constexpr int kCharacterWindowKind = 4;
// Both ends of the range belong to the list, hence the added 1: slots 10 to 19 would be 10 slots.
constexpr int kStorageVaultSlots = kStorageListLast - kStorageListFirst + 1;
constexpr int kHouseVaultSlots = kVaultListLast - kVaultListFirst + 1;

// The weapon slot each held-weapon mode makes active (right hand, left
// hand, two-handed, ranged); -1 for none.
int ActiveWeaponSlot(int mode) { return mode >= 1 && mode <= 4 ? kWeaponFirst + mode - 1 : -1; }

// Null when the window does not exist or is of another type, so callers have to test it.
StatsWindow* CharacterPanel() { return dynamic_cast<StatsWindow*>(IFM_GetWindow(kCharacterWindowKind)); }

void PaintStatsWindow() {
    // Mode 3, for example, marks slot kWeaponFirst + 2; a mode outside 1 to 4 marks none.
    const int active = ActiveWeaponSlot(IFM_GetHeldWeaponMode());
    ShowInventoryOnCharacterSheet(Inventory().inventory, kInventorySlots, active, -1);
}

template <int Slots>
void PaintVault(int first) {
    // One packed block with a record every kItemRecordSize bytes. The slot count is a template
    // argument so that the size is fixed at compile time.
    std::array<std::uint8_t, Slots * kItemRecordSize> records;
    for (int i = 0; i < Slots; ++i)
        WriteStatsItemRecord(Inventory().inventory[first + i], records.data() + i * kItemRecordSize);
    IFM_SetVaultItems(records.data(), first, Slots);
}

}  // namespace

void PaintItemList(ItemList list) {
    switch (list) {
    // Worn items and backpack share one window, so a request for either repaints both.
    case ItemList::Worn:
    case ItemList::Backpack: PaintStatsWindow(); break;
    case ItemList::StorageVault: PaintVault<kStorageVaultSlots>(kStorageListFirst); break;
    case ItemList::HouseVault: PaintVault<kHouseVaultSlots>(kVaultListFirst); break;
    // The player merchant window reads the house vault itself.
    case ItemList::MerchantVault: break;
    }
}

void SetCharacterPanelPage(int mode) {
    IFM_SetSelectMode(mode);
    // The select mode is set even when the panel does not exist; only the page change is skipped.
    if (StatsWindow* window = CharacterPanel()) window->SetPage(mode);
}

void ConnectItemLists() { IFM_SetItemListPainter(PaintItemList); }
