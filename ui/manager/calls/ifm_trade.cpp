#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

// The flat calls of the merchant, trade, player merchant and market windows.

namespace {

void CopyPartnerName(char (&out)[kItemLineNameSize], const char* text) {
    std::snprintf(out, sizeof out, "%s", text != nullptr ? text : "");
}

}  // namespace

void IFM_RefreshMerchantWindow() {
    // provisional: the full version rebuilds the player merchant window's pages
    ++RecordedInterfaceItemCalls().merchantRefreshes;
}

void IFM_SetTradeLists(const std::int32_t (&slots)[kTradeLines], const TradeItemLine (&partnerItems)[kTradeLines]) {
    // provisional: the full version fills both sides of the trade window
    InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
    ++calls.tradeListCalls;
    std::copy(std::begin(slots), std::end(slots), calls.tradeSlots);
    std::copy(std::begin(partnerItems), std::end(partnerItems), calls.tradeItems);
}

void IFM_SetTradeAcceptance(int player, int partner) {
    // provisional: the full version lights the two acceptance marks
    RecordedInterfaceItemCalls().playerAcceptance = player;
    RecordedInterfaceItemCalls().partnerAcceptance = partner;
}

void IFM_SetTradePartnerName(const char* name) {
    // provisional: the full version shows the partner's name in the trade window
    CopyPartnerName(RecordedInterfaceItemCalls().partnerName, name);
}

void IFM_SetStorePage(int window, const char* title, const StorePageLines& page) {
    // provisional: the full version fills the store window's list, title and models
    InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    ++calls.storePages;
    calls.lastStoreWindow = window;
    std::snprintf(calls.lastTitle, sizeof calls.lastTitle, "%s", title != nullptr ? title : "");
    calls.lastPage = page;
}

void IFM_SetMarketRows(const MarketRowView* rows, int count) {
    // provisional: the full version fills the market window's rows
    InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    ++calls.marketCalls;
    calls.lastMarketCount = std::clamp(count, 0, kMarketPageRows);
    std::copy_n(rows, calls.lastMarketCount, calls.lastMarketRows);
}

void IFM_ClearMerchantSelection() {
    // provisional: the full version clears the merchant item of the last selection
    ++RecordedInterfaceStoreCalls().merchantSelectionClears;
}
