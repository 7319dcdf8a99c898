/*
 * Decides what a quiver click means from plain numbers, without touching a window. The result
 * either posts an event, starts a drag or does nothing, and the caller carries it out.
 */
#include "ui/windows/small/quiver_rules.h"

namespace {

bool IsSlotEvent(int event) { return event >= kQuiverSlotEventFirst && event < kQuiverSlotEventFirst + kQuiverSlots; }
bool IsDropEvent(int event) { return event >= kQuiverDropEventFirst && event < kQuiverDropEventFirst + kQuiverSlots; }

QuiverClick Post(int event, int second) {
    QuiverClick click;
    click.action = QuiverClick::Action::Post;
    click.event = event;
    click.secondParameter = second;
    return click;
}

}  // namespace

QuiverClick QuiverClickAction(int event, int dragKind, int dragIndex, int slotIcon) {
    const bool dragging = dragIndex >= 0;
    if (IsSlotEvent(event)) {
        // An inventory item dropped on slot event 172 is posted as drop event 177 with the item's
        // index.
        if (dragging && dragKind == kInventoryItemDrag) return Post(event + (kQuiverDropEventFirst - kQuiverSlotEventFirst), dragIndex);
        return Post(event, 0);
    }
    if (!IsDropEvent(event)) return {};
    if (dragging && (dragKind == kInventoryItemDrag || dragKind == kQuiverItemDrag)) return Post(event, dragIndex);
    // With no fitting drag under way, a click picks up the slot's item, unless the slot is empty.
    if (slotIcon == -1) return {};
    QuiverClick click;
    click.action = QuiverClick::Action::Drag;
    click.dragKind = kQuiverItemDrag;
    // Drop event 176 gives inventory slot 15.
    click.dragIndex = event - kQuiverDragSlotBase;
    click.dragIcon = slotIcon;
    return click;
}

QuiverClick QuiverShiftClickAction(int event) {
    int slot = -1;
    if (IsSlotEvent(event)) slot = event - kQuiverSlotEventFirst;
    if (IsDropEvent(event)) slot = event - kQuiverDropEventFirst;
    if (slot < 0) return {};
    QuiverClick click;
    click.action = QuiverClick::Action::Drag;
    click.dragKind = kQuiverItemDrag;
    // Events 171 and 176 both mean slot 1 and give index 171.
    click.dragIndex = kQuiverSlotEventFirst + slot;
    click.dragIcon = kQuiverDragIcon;
    click.labelSlot = slot;
    return click;
}
