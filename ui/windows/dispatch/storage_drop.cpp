/*
 * Turns a drop on the storage window into a move request from the dragged object's slot to a slot
 * of the shown page.
 */
#include "ui/windows/dispatch/storage_drop.h"

#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/trade/dragged_object_move.h"

namespace {

bool OnPage(int index, int count) { return index >= 0 && index < count; }

}  // namespace

void DropOnStorageSlot(int amount, int pageSlot) {
    MoveSourceValues page;
    WindowActions().storagePage(page.storageFirst, page.storageSlots);
    int kind = 0;
    const int index = WindowActions().draggedObject(kind);
    // The amount chosen for the drop goes with it, not the dragged count.
    const MoveSource source = SourceOfDraggedObject(kind, index, DropRule::kStorageSlot, page);
    // With a first slot of 40 and 20 slots shown, page slot 5 means slot 45, while page slot 20 is
    // refused.
    if (OnPage(pageSlot, page.storageSlots) && source.slot >= 0) {
        WindowActions().setModalFlag();
        WindowActions().sendRequest(kRequestMoveItem, {page.storageFirst + pageSlot, source.slot, amount});
    }
    WindowActions().clearStorageSelection();
}
