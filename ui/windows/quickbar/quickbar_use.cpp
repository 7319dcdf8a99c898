#include "ui/windows/quickbar/quickbar_use.h"

#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/trade/selection_actions.h"

namespace {

constexpr int kInventorySlotKind = 5;
constexpr int kUseIndexBase = 1000;
constexpr int kMountSlotFirst = 7;
constexpr int kMountSlotLast = 9;
constexpr int kPlainUse = 0;

}  // namespace

void ActOnQuickbarSlot(int index, int slotKind) {
    if (slotKind != kInventorySlotKind || index < 0) return;
    if (index >= kUseIndexBase) {
        WindowActions().sendTextCommand(QuickbarUseLine(index).c_str());
        return;
    }
    const bool mountAllowed = index >= kMountSlotFirst && index <= kMountSlotLast && SummonMount();
    const int slot = QuickbarUseSlot(index, mountAllowed);
    if (slot >= 0) WindowActions().sendRequest(kRequestUseRequest, {slot, kPlainUse});
}
