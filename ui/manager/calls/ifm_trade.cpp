#include "ui/manager/calls/ifm_trade.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"

// The flat calls of the merchant, trade, player merchant and market windows.

namespace {

constexpr int kMerchantWindow = 5;
constexpr int kMerchantPages = 5;

TradeWindowCalls gWindows;

void CopyPartnerName(char (&out)[kItemLineNameSize], const char* text) {
    std::snprintf(out, sizeof out, "%s", text != nullptr ? text : "");
}

}  // namespace

void SetTradeWindowCalls(const TradeWindowCalls& calls) { gWindows = calls; }
const TradeWindowCalls& GetTradeWindowCalls() { return gWindows; }

bool WriteMerchantPage(InterfaceDataStore& store, const char* title, const StorePageLines& page, int pageNumber,
                       int pageCount) {
    if (pageNumber < 0 || pageNumber >= kMerchantPages) return false;
    SetStoreText(store, "merchant_title", title != nullptr ? title : "");
    SetStoreNumber(store, "merchant_max_pages", static_cast<float>(std::clamp(pageCount, 1, kMerchantPages)));
    ListModel* list = store.FindList(IndexedKey("merchant_page%d", pageNumber));
    if (list == nullptr) return false;
    list->Clear();
    for (int row = 0; row < kStorePageLines; ++row) {
        const StoreLine& line = page.lines[row];
        const bool greyed = line.model != -1 && line.value != 0;
        SetStoreCell(*list, {row, 0, nullptr, line.model, line.model});
        SetStoreCell(*list, {row, 1, line.text, -1, -1, false, greyed});
    }
    return true;
}

void IFM_RefreshMerchantWindow() {
    ++RecordedInterfaceItemCalls().merchantRefreshes;
    if (gWindows.refreshPlayerMerchant != nullptr) gWindows.refreshPlayerMerchant();
}

void IFM_SetTradeAcceptance(int player, int partner) {
    RecordedInterfaceItemCalls().playerAcceptance = player;
    RecordedInterfaceItemCalls().partnerAcceptance = partner;
    if (gWindows.setTradeAcceptance != nullptr) gWindows.setTradeAcceptance(player, partner);
}

void IFM_SetTradePartnerName(const char* name) {
    CopyPartnerName(RecordedInterfaceItemCalls().partnerName, name);
    if (gWindows.setTradePartnerName != nullptr) gWindows.setTradePartnerName(name != nullptr ? name : "");
}

void IFM_SetStorePage(int window, const char* title, const StorePageLines& page, int pageNumber, int pageCount) {
    InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    ++calls.storePages;
    calls.lastStoreWindow = window;
    std::snprintf(calls.lastTitle, sizeof calls.lastTitle, "%s", title != nullptr ? title : "");
    calls.lastPage = page;
    calls.lastPageNumber = pageNumber;
    calls.lastPageCount = pageCount;
    if (window == kMerchantWindow) IFM_SetMerchantPage(title, page, pageNumber, pageCount);
}

void IFM_SetMarketRows(const MarketRowView* rows, int count) {
    InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    ++calls.marketCalls;
    calls.lastMarketCount = std::clamp(count, 0, kMarketPageRows);
    std::copy_n(rows, calls.lastMarketCount, calls.lastMarketRows);
    if (gWindows.setMarketRows != nullptr) gWindows.setMarketRows(rows, calls.lastMarketCount);
}

void IFM_ClearMerchantSelection() {
    ++RecordedInterfaceStoreCalls().merchantSelectionClears;
    if (InterfaceDataStore* store = CurrentDataStore()) {
        for (int page = 0; page < kMerchantPages; ++page) {
            if (ListModel* list = store->FindList(IndexedKey("merchant_page%d", page))) list->SelectRow(-1);
        }
    }
    if (gWindows.clearMerchantSelection != nullptr) gWindows.clearMerchantSelection();
}
