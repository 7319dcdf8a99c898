#pragma once

#include <cstdint>

class SelectionEffects;

// Which dragged objects a slot takes, by the drag's slot kind and index:
// - a window's slot: inventory items of interface slots 0-3, 7-9, 10-25 and
//   40-109, storage items of the page shown, consignment entries and quiver
//   items;
// - an inventory slot: the same, with the inventory's interface slots 26
//   and 27 as well;
// - a storage slot: inventory items of interface slots 0-3, 10-25 and 40-79,
//   and storage items of the page shown.
enum class DropRule { kWindowSlot, kInventorySlot, kStorageSlot };

// The item slot a dragged object comes from and the third value its move
// carries; slot -1 when the drag names none.
struct MoveSource {
    int32_t slot = -1;
    int32_t third = 0;
};

// What a drag source reads besides the drag: the dragged count, the storage
// page (its first slot and its slot count) and the value of the dragged
// consignment entry.
struct MoveSourceValues {
    int32_t draggedCount = 0;
    int32_t storageFirst = 0;
    int32_t storageSlots = 0;
    int32_t consignmentValue = 0;
};

MoveSource SourceOfDraggedObject(int32_t iDragKind, int32_t iDragIndex, DropRule eRule, const MoveSourceValues& kValues);

// Moves the dragged object (the slot kind of its drag kind, its index) to an
// item slot: with a target (not negative) and a source, the interface's
// modal flag is set and the move request sent.
void MoveDraggedObjectToSlot(int32_t iTargetSlot, int32_t iDragKind, int32_t iDragIndex, DropRule eRule,
                             SelectionEffects& kEffects);
