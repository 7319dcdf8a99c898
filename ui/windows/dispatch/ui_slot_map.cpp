/*
 * Shifts interface slots into the item slot numbering; gaps between the ranges are refused.
 */
#include "ui/windows/dispatch/ui_slot_map.h"

int MapUiSlotToItemSlot(int uiSlot) {
    if (uiSlot >= 0 && uiSlot <= 3) return uiSlot + 10;
    if (uiSlot >= 10 && uiSlot <= 25) return uiSlot + 11;
    if (uiSlot >= 40 && uiSlot <= 79) return uiSlot;
    return kNoItemSlot;
}
