#include "ui/windows/trade/trade_window_action.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window.h"
#include "util/time/clock.h"

namespace {

LastSelection& Last()
{
    static LastSelection kLast;
    return kLast;
}

}  // namespace

void HandleTradeWindowAction()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    auto* pkTrade = pkManager ? dynamic_cast<TradeWindow*>(pkManager->GetWindowByIndex(kWindowTrade)) : nullptr;
    if (!pkTrade || pkTrade->selection.index == -1)
        return;
    const int32_t iAction = pkTrade->selection.index;
    pkTrade->selection.index = -1;
    ApplyTradeButton(iAction, pkTrade->GetOffer(), static_cast<uint32_t>(GetTime() / 10));
    pkTrade->redraw = true;
    Last() = LastSelection{kSlotTrade, iAction};
}

const LastSelection& GetLastSelection() { return Last(); }

void ForgetMerchantSelection()
{
    if (Last().kind == kSlotMerchant)
        Last() = LastSelection{};
}
