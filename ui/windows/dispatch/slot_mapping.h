#pragma once

// Interface slot numbers to item slots: 0-3 to 10-13, 10-25 to 21-36,
// 40-79 unchanged; any other slot has no item slot (-1).
int MapUiSlotToItemSlot(int uiSlot);
