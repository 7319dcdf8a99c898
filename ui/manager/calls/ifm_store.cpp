#include "ui/manager/calls/ifm_store.h"

#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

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
    ++gCalls.itemListRefreshes;
    IFM_RepaintInventoryLists();
}

void IFM_ClearMerchantSelection() {
    // provisional: the full version clears the merchant item of the last selection
    ++gCalls.merchantSelectionClears;
}

void IFM_SetSelectMode(int mode) {
    gCalls.selectMode = mode;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetSelectMode(mode);
}

bool IFM_IsWindowShown(int window) {
    InterfaceManager* manager = InterfaceManager::Current();
    // Without an interface the recorded answer stands in, for the callers' tests.
    if (manager == nullptr) return window == gCalls.shownWindow;
    const int index = IFM_WindowKindToIndex(window);
    return index != -1 && manager->IsWindowShown(index);
}

InterfaceStoreCalls& RecordedInterfaceStoreCalls() { return gCalls; }
