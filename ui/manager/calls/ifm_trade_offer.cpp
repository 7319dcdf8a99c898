/*
 * Moves both sides of a trade offer, the accept delay and the repair and combine switches between
 * callers and the trade window's function pointers. Each call needs a current interface manager as
 * well as its pointer. Otherwise setters do nothing, the switch and delay getters answer 0, and
 * the own-items getter leaves the caller's arrays as they are.
 */
#include "ui/manager/calls/ifm_trade_offer.h"

#include <algorithm>
#include <iterator>

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/framework/core/grid_panel.h"

// The flat calls of the trade window's two sides and switches.

namespace {

enum TradeSwitch : int { kRepairSwitch = 0, kCombineSwitch = 1 };

void SetSwitch(TradeSwitch which, std::int16_t value) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    if (const auto setSwitch = GetTradeWindowCalls().setSwitch) setSwitch(which, value);
    // Drawn after the value is set, so that the window shows the new state. The redraw does not
    // depend on the pointer being there.
    if (GridPanel* trade = manager->GetWindowByIndex(kWindowTrade)) trade->Draw();
}

int GetSwitch(TradeSwitch which) {
    const auto getSwitch = GetTradeWindowCalls().getSwitch;
    // A result of 0 can mean a switch at 0 or no window to ask.
    return InterfaceManager::Current() != nullptr && getSwitch != nullptr ? getSwitch(which) : 0;
}

}  // namespace

void IFM_SetTradePartnerItems(const TradeItemRecords& records, const std::int32_t (&coins)[kTradeOfferCoins]) {
    WatchCall("IFM_SetTradePartnerItems", records, coins);
    if (InterfaceManager::Current() == nullptr) return;
    if (const auto setPartnerItems = GetTradeWindowCalls().setPartnerItems) setPartnerItems(records, coins);
}

void IFM_SetTradeOwnItems(const std::int32_t (&slots)[kTradeOfferRows], const std::int32_t (&coins)[kTradeOfferCoins]) {
    WatchCall("IFM_SetTradeOwnItems", slots, coins);
    if (InterfaceManager::Current() == nullptr) return;
    if (const auto setOwnItems = GetTradeWindowCalls().setOwnItems) setOwnItems(slots, coins);
}

void IFM_GetTradeOwnItems(std::int32_t (&slots)[kTradeOfferRows], std::int32_t (&coins)[kTradeOfferCoinFields]) {
    const auto getOwnItems = GetTradeWindowCalls().getOwnItems;
    // The answer is collected in local arrays first, so a failed call cannot leave the caller with
    // half an offer.
    std::int32_t offered[kTradeOfferRows] = {};
    std::int32_t offeredCoins[kTradeOfferCoins] = {};
    if (InterfaceManager::Current() == nullptr || getOwnItems == nullptr || !getOwnItems(offered, offeredCoins)) return;
    for (int row = 0; row < kTradeOfferRows; ++row) {
        // Only slots above 0 are copied, so callers should fill the array beforehand. With {5, 6}
        // passed in and {40, 0} offered in the first two rows, the result there is {40, 6}.
        if (offered[row] > 0) slots[row] = offered[row];
    }
    // Coins are overwritten even when they are 0, unlike the slots.
    std::copy(std::begin(offeredCoins), std::end(offeredCoins), coins);
    // The caller's array has a field beyond the window's coins, which is set to 0 here because the
    // window supplies nothing for it.
    coins[kTradeOfferCoins] = 0;
}

int IFM_GetTradeButtonValue() {
    const auto acceptDelay = GetTradeWindowCalls().acceptDelay;
    return InterfaceManager::Current() != nullptr && acceptDelay != nullptr ? acceptDelay() : 0;
}

void IFM_SetPanelValueA(std::int16_t value) { SetSwitch(kRepairSwitch, value); }
void IFM_SetPanelValueB(std::int16_t value) { SetSwitch(kCombineSwitch, value); }
int IFM_GetPanelValueA() { return GetSwitch(kRepairSwitch); }
int IFM_GetPanelValueB() { return GetSwitch(kCombineSwitch); }
