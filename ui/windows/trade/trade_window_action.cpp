/*
 * Carries slot selections from the interface to the shared rules for acting on them, handing
 * window slots and quick bar slots the same record of the last selection.
 */
#include "ui/windows/trade/trade_window_action.h"

#include "ui/manager/calls/ifm_commands.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/trade/dragged_object_move.h"
#include "ui/windows/trade/interface_selection_effects.h"
#include "ui/windows/trade/selection_actions.h"

namespace {

// Built on the first call and kept until the program ends, so a later frame sees what an earlier
// one left.
LastSelection& Last()
{
    static LastSelection kLast;
    return kLast;
}

}  // namespace

void HandleTradeWindowAction()
{
    SelectionReport kReport;
    int iKind = 0;
    int iFromQuickbar = 0;
    int iDropped = 0;
    kReport.index = IFM_GetSelectionInfo(&iKind, &iFromQuickbar, &iDropped);
    // Index -1 means that there is nothing to act on, and the remembered selection stays as it
    // was.
    if (kReport.index == -1)
        return;
    kReport.slotKind = iKind;
    kReport.fromQuickbar = iFromQuickbar != 0;
    kReport.dropped = iDropped != 0;
    InterfaceSelectionEffects kEffects;
    ActOnSelection(kReport, kEffects, Last());
}

void ActOnQuickbarSlot(int iIndex, int iSlotKind)
{
    InterfaceSelectionEffects kEffects;
    ActOnQuickbarObject(iIndex, iSlotKind, kEffects, Last());
}

const LastSelection& GetLastSelection() { return Last(); }

void MoveDraggedObjectToSlot(int iTargetSlot, int iDragKind, int iDragIndex)
{
    InterfaceSelectionEffects kEffects;
    MoveDraggedObjectToSlot(iTargetSlot, iDragKind, iDragIndex, DropRule::kWindowSlot, kEffects);
}

void ForgetMerchantSelection()
{
    if (Last().kind == kSlotMerchant)
        Last() = LastSelection{};
}
