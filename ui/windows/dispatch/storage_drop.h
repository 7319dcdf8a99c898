#pragma once

// The slot kind of the storage window's slots.
inline constexpr int kStorageSlotKind = 27;

// A drop on storage slot `pageSlot` of the storage window's item list: the
// dragged inventory item (slot kind 5) or storage item (slot kind 27) moves
// there, `amount` of it (0 for all), when both the slot and the dragged
// object name inventory slots; the storage window's selection is cleared in
// every case.
void DropOnStorageSlot(int amount, int pageSlot);
