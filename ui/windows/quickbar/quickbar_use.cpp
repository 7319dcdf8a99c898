#include "ui/windows/quickbar/quickbar_use.h"

#include "ui/manager/calls/ifm_mouse.h"
#include "ui/windows/trade/trade_window_action.h"

void UseQuickbarSlot(int index, int slotKind) {
    if (IFM_IsPointerOverInterface()) return;
    ActOnQuickbarSlot(index, slotKind);
}
