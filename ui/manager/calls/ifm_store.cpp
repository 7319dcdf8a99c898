#include "ui/manager/calls/ifm_store.h"

#include <algorithm>
#include <cstdio>

namespace {

InterfaceStoreCalls gCalls;

}  // namespace

void IFM_SetStorePage(int window, const char* title, const StorePageLines& page) {
    // provisional: the full version fills the store window's list, title and models
    ++gCalls.storePages;
    gCalls.lastStoreWindow = window;
    std::snprintf(gCalls.lastTitle, sizeof gCalls.lastTitle, "%s", title != nullptr ? title : "");
    gCalls.lastPage = page;
}

void IFM_SetMarketRows(const MarketRowView* rows, int count) {
    // provisional: the full version fills the market window's rows
    ++gCalls.marketCalls;
    gCalls.lastMarketCount = std::clamp(count, 0, kMarketPageRows);
    std::copy_n(rows, gCalls.lastMarketCount, gCalls.lastMarketRows);
}

void IFM_RefreshItemLists() {
    // provisional: the full version rebuilds the worn, backpack and interface item lists
    ++gCalls.itemListRefreshes;
}

void IFM_ClearMerchantSelection() {
    // provisional: the full version clears the merchant item of the last selection
    ++gCalls.merchantSelectionClears;
}

void IFM_SetSelectMode(int mode) {
    // provisional: the full version sets the interface's item select mode
    gCalls.selectMode = mode;
}

bool IFM_IsWindowShown(int window) {
    // provisional: the full version asks the interface whether the window of the kind is shown
    return window == gCalls.shownWindow;
}

InterfaceStoreCalls& RecordedInterfaceStoreCalls() { return gCalls; }
