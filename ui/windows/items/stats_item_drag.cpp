#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"

namespace {

constexpr int kWeaponSlotLast = 3;
constexpr int kWornSlotFirst = 10;
constexpr int kBackpackLastSplit = 79;
constexpr int kNoItem = -1;
constexpr int kDragKindVault = 57;
constexpr int kDragKindQuiver = 102;

bool SplitsInBackpack(int iSlot) { return iSlot >= kBackpackFirstSlot && iSlot <= kBackpackLastSplit; }

// The stack a drag carries: its count (0 for no stack) and its name. A
// backpack stack's come from the panel's records, a vault stack's from the
// vault's slot list, whose second column holds the name and the count.
int DraggedStack(const StatsWindow& kPanel, InterfaceManager& kManager, const DragSelection& kDragged,
                 char (&acName)[kItemNameSize]) {
    acName[0] = '\0';
    if (kDragged.kind == kDragKindVault) {
        ListModel* pkVault = kManager.GetDataStore() ? kManager.GetDataStore()->FindList("vault_items") : nullptr;
        ListCellData kCell;
        if (!pkVault || !pkVault->GetCell(kCell, kDragged.index, 1) || !kCell.text) return 0;
        std::snprintf(acName, sizeof acName, "%s", kCell.text);
        return kCell.value > 0 ? kCell.value : 0;
    }
    const std::uint8_t* pucSource = kPanel.SlotRecord(kDragged.index);
    if (!pucSource) return 0;
    std::snprintf(acName, sizeof acName, "%.*s", kItemNameSize - 1, reinterpret_cast<const char*>(pucSource));
    return SplitsInBackpack(kDragged.index) ? RecordWord(pucSource, kItemCount) : 0;
}

}  // namespace

// The interface numbers the item slots of the page: weapons 0-3, worn items
// from 10, the backpack from 40; the records of the page hold each slot's
// item id, which is also its icon.
const std::uint8_t* StatsWindow::SlotRecord(int iSlot) const {
    if (iSlot >= 0 && iSlot <= kWeaponSlotLast) return m_aucWeapons.data() + iSlot * kItemRecordSize;
    if (iSlot >= kWornSlotFirst && iSlot < kWornSlotFirst + kEquipmentRecords)
        return m_aucEquipment.data() + (iSlot - kWornSlotFirst) * kItemRecordSize;
    if (iSlot >= kBackpackFirstSlot && iSlot < kBackpackFirstSlot + kBackpackRecords)
        return m_aucBackpack.data() + (iSlot - kBackpackFirstSlot) * kItemRecordSize;
    return nullptr;
}

// A press on an item slot picks its item up; with an item on the cursor it
// puts the item down there: a stack of the backpack or of the vault put on
// an empty backpack slot first asks how many of it go, anything else marks the slot
// as the drop's target in the panel's selection.
bool StatsWindow::OnPress(int32_t iX, int32_t iY) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    const HotRegion* pkRegion = m_iPage == kPageInventory ? HitTestCell(iX, iY) : nullptr;
    if (!pkRegion || (pkRegion->cellType != kCellItemSlot && pkRegion->cellType != kCellText) || !pkManager)
        return false;
    const int iSlot = pkRegion->cellId;
    const std::uint8_t* pucRecord = SlotRecord(iSlot);
    if (pkManager->IsDragging()) {
        const DragSelection& kDragged = pkManager->GetDragIcon()->selection;
        if (kDragged.kind != InterfaceManager::kDragKindItem && kDragged.kind != kDragKindVault &&
            kDragged.kind != kDragKindQuiver)
            return false;
        char acName[kItemNameSize];
        const int iCount = DraggedStack(*this, *pkManager, kDragged, acName);
        if (SplitsInBackpack(iSlot) && pucRecord && !HasName(pucRecord) &&
            pkManager->OpenStackSplit(iSlot, iCount, acName, iX, iY))
            return true;
        selection = {InterfaceManager::kDragKindItem, iSlot, 1};
        return true;
    }
    if (pkRegion->cellType != kCellItemSlot || !pucRecord || !HasName(pucRecord) ||
        RecordInt(pucRecord, kItemId) == kNoItem)
        return false;
    pkManager->BeginDrag(RecordInt(pucRecord, kItemId), InterfaceManager::kDragKindItem, iSlot, 0, iX, iY);
    return true;
}
