#include "ui/windows/dispatch/slot_mapping.h"

int MapUiSlotToItemSlot(int uiSlot) {
    // provisional: the interface event dispatch's own mapping takes this one's place
    if (uiSlot >= 0 && uiSlot <= 3) return uiSlot + 10;
    if (uiSlot >= 10 && uiSlot <= 25) return uiSlot + 11;
    if (uiSlot >= 40 && uiSlot <= 79) return uiSlot;
    return -1;
}
