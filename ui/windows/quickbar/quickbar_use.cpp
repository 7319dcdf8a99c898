#include "ui/windows/quickbar/quickbar_use.h"

#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/windows/trade/trade_window_action.h"

void UseQuickbarSlot(int index, int slotKind) {
    if (IFM_IsPointerOverInterface()) return;
    ActOnQuickbarSlot(index, slotKind);
}

void UseQuickbarKey(int quickbar, int bank, int slot) {
    int slotKind = 0;
    const int index = IFM_GetQuickbarSlot(&slotKind, bank, slot, quickbar);
    if (slotKind != 0 && index >= 0) UseQuickbarSlot(index, slotKind);
}
