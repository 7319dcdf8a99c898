#include "ui/manager/core/interface_manager.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"

namespace {

constexpr int kWeaponSlotLast = 3;
constexpr int kWornSlotFirst = 10;
constexpr int kNoItem = -1;

}  // namespace

// The interface numbers the item slots of the page: weapons 0-3, worn items
// from 10, the backpack from 40; the records of the page hold each slot's
// item id, which is also its icon.
bool StatsWindow::OnPress(int32_t iX, int32_t iY) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    const HotRegion* pkRegion = m_iPage == kPageInventory ? HitTestCell(iX, iY) : nullptr;
    if (!pkRegion || pkRegion->cellType != kCellItemSlot || !pkManager || pkManager->IsDragging())
        return false;
    const int iSlot = pkRegion->cellId;
    const std::uint8_t* pucRecord = nullptr;
    if (iSlot >= 0 && iSlot <= kWeaponSlotLast)
        pucRecord = m_aucWeapons.data() + iSlot * kItemRecordSize;
    else if (iSlot >= kWornSlotFirst && iSlot < kWornSlotFirst + kEquipmentRecords)
        pucRecord = m_aucEquipment.data() + (iSlot - kWornSlotFirst) * kItemRecordSize;
    else if (iSlot >= kBackpackFirstSlot && iSlot < kBackpackFirstSlot + kBackpackRecords)
        pucRecord = m_aucBackpack.data() + (iSlot - kBackpackFirstSlot) * kItemRecordSize;
    if (!pucRecord || !HasName(pucRecord) || RecordInt(pucRecord, kItemId) == kNoItem)
        return false;
    pkManager->BeginDrag(RecordInt(pucRecord, kItemId), InterfaceManager::kDragKindItem, iSlot, 0, iX, iY);
    return true;
}
