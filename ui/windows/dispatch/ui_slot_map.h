#pragma once

// The inventory slot of an interface slot number: 0-3 give 10-13, 10-25 give
// 21-36, 40-79 stay as they are; any other number gives kNoItemSlot.
inline constexpr int kNoItemSlot = -1;
int MapUiSlotToItemSlot(int uiSlot);
