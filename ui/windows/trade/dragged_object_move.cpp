/*
 * Turns a drag and a drop target into at most one move request. MoveDraggedObjectToSlot first
 * gathers the values a source may need through SelectionEffects, and SourceOfDraggedObject then
 * works out the source slot from those values, the drag and the drop rule. A drag that the rule
 * refuses ends with slot -1, and MoveItem is called only for a slot of 0 or more.
 */
#include "ui/windows/trade/dragged_object_move.h"

#include "ui/manager/calls/ifm_market.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/trade/merchant_commands.h"
#include "ui/windows/trade/selection_actions.h"

namespace {

bool Between(int32_t i, int32_t iLow, int32_t iHigh) { return i >= iLow && i <= iHigh; }

// An inventory item's slot: the interface's slot map, which a window's slot
// widens by the mount slots 7-9 and the backpack pages up to 109, and an
// inventory slot also by the interface slots 26 and 27. Items of interface
// slots 40 and up move with the dragged count.
MoveSource InventorySource(int32_t iIndex, DropRule eRule, int32_t iCount)
{
    MoveSource kSource{MapUiSlotToItemSlot(iIndex), 0};
    // The extra ranges are tried only when the map has no slot, so an index it knows keeps its
    // mapped slot.
    if (kSource.slot == kNoItemSlot && eRule != DropRule::kStorageSlot) {
        // Mount and backpack indices serve as item slots unchanged, while interface slot 26
        // becomes item slot 37 and 27 becomes 38.
        if (Between(iIndex, 7, 9) || Between(iIndex, 80, 109))
            kSource.slot = iIndex;
        else if (eRule == DropRule::kInventorySlot && Between(iIndex, 26, 27))
            kSource.slot = iIndex + 11;
    }
    if (kSource.slot >= 0 && iIndex >= 40)
        kSource.third = iCount;
    return kSource;
}

}  // namespace

MoveSource SourceOfDraggedObject(int32_t iDragKind, int32_t iDragIndex, DropRule eRule, const MoveSourceValues& kValues)
{
    const bool bAnyKind = eRule != DropRule::kStorageSlot;
    switch (iDragKind) {
    case kSlotInventory:
        return InventorySource(iDragIndex, eRule, kValues.draggedCount);
    case kSlotStorage:
        // A page without slots gives the range 0 to -1, which holds no index, so every storage
        // drag is then refused.
        if (Between(iDragIndex, 0, kValues.storageSlots - 1))
            return MoveSource{kValues.storageFirst + iDragIndex, kValues.draggedCount};
        return MoveSource{};
    case kSlotConsignment:
        if (bAnyKind && Between(iDragIndex, 0, kConsignmentItems - 1))
            return MoveSource{kFirstMerchantSlot + iDragIndex, kValues.consignmentValue};
        return MoveSource{};
    case kSlotQuiver:
        return bAnyKind && iDragIndex >= 0 ? MoveSource{iDragIndex, 0} : MoveSource{};
    default:
        return MoveSource{};
    }
}

void MoveDraggedObjectToSlot(int32_t iTargetSlot, int32_t iDragKind, int32_t iDragIndex, DropRule eRule,
                             SelectionEffects& kEffects)
{
    if (iTargetSlot < 0)
        return;
    MoveSourceValues kValues;
    kValues.draggedCount = kEffects.DraggedCount();
    kEffects.StoragePage(kValues.storageFirst, kValues.storageSlots);
    // The index counts consignment entries only for this drag kind; for the others the value stays
    // 0 and is not used.
    if (iDragKind == kSlotConsignment)
        kValues.consignmentValue = kEffects.ConsignmentItemValue(iDragIndex);
    const MoveSource kSource = SourceOfDraggedObject(iDragKind, iDragIndex, eRule, kValues);
    if (kSource.slot >= 0)
        kEffects.MoveItem(iTargetSlot, kSource.slot, kSource.third);
}
