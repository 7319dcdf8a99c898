#include "ui/windows/dispatch/storage_drop.h"

#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/dispatch/window_actions.h"

namespace {

constexpr int kInventorySlotKind = 5;

bool OnPage(int index, int count) { return index >= 0 && index < count; }

// The inventory slot the dragged object comes from, kNoItemSlot for none.
int DraggedSource(int first, int count) {
    int kind = 0;
    const int index = WindowActions().draggedObject(kind);
    if (kind == kInventorySlotKind) return MapUiSlotToItemSlot(index);
    if (kind == kStorageSlotKind && OnPage(index, count)) return first + index;
    return kNoItemSlot;
}

}  // namespace

void DropOnStorageSlot(int amount, int pageSlot) {
    int first = 0;
    int count = 0;
    WindowActions().storagePage(first, count);
    const int source = DraggedSource(first, count);
    if (OnPage(pageSlot, count) && source != kNoItemSlot) {
        WindowActions().setModalFlag();
        WindowActions().sendRequest(kRequestMoveItem, {first + pageSlot, source, amount});
    }
    WindowActions().clearStorageSelection();
}
