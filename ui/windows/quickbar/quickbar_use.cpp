/*
 * A key is resolved to its slot's object, which goes on to ActOnQuickbarSlot unless the pointer is
 * over the interface; describing toggles the description window. UseQuickbarSlot takes the index
 * first, DescribeQuickbarSlot the kind.
 */
#include "ui/windows/quickbar/quickbar_use.h"

#include "game/play/helpers/delving.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/windows/dispatch/described_selection.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "ui/windows/trade/trade_window_action.h"

void UseQuickbarSlot(int index, int slotKind) {
    if (IFM_IsPointerOverInterface()) return;
    ActOnQuickbarSlot(index, slotKind);
}

void DescribeQuickbarSlot(int slotKind, int index) {
    DescribedSelection& described = CurrentDescribedSelection();
    if (described.kind == slotKind && described.index == index &&
        WindowActions().isWindowShown(kDescriptionWindowKind)) {
        WindowActions().showWindow(kDescriptionWindowKind, false);
        // Forgotten with the window, so the next request describes the object again.
        described = DescribedSelection{};
        return;
    }
    // The pair is remembered only when DelveInfo returns true; otherwise the earlier pair stays.
    if (DelveInfo(slotKind, index)) described = {slotKind, index};
}

void UseQuickbarKey(int quickbar, int bank, int slot) {
    int slotKind = 0;
    const int index = IFM_GetQuickbarSlot(&slotKind, bank, slot, quickbar);
    if (slotKind != 0 && index >= 0) UseQuickbarSlot(index, slotKind);
}
