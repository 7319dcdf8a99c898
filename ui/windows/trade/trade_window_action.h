#pragma once

struct LastSelection;

// Once a frame: acts on the slot selection the interface reports (a window's
// pending button or slot, or a quick bar's) by its slot kind and clears it;
// the selection is remembered as the last one acted on.
void HandleTradeWindowAction();
const LastSelection& GetLastSelection();
// A drop on a window's slot that stands for an item slot: moves the dragged
// object (the slot kind of its drag kind, its index) there through the
// interface.
void MoveDraggedObjectToSlot(int iTargetSlot, int iDragKind, int iDragIndex);
// Forgets the last selection when it was a merchant item.
void ForgetMerchantSelection();
