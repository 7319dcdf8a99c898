/*
 * Fills the merchant window straight through the data store, while the trade, player merchant and
 * market windows are reached through a table of function pointers set from outside. A null pointer
 * makes its call do nothing. Each merchant page has a list of its own, so writing a page touches
 * one list and clearing the selection has to visit all five.
 */
#include "ui/manager/calls/ifm_trade.h"

#include <algorithm>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"

// The flat calls of the merchant, trade, player merchant and market windows.

namespace {

constexpr int kMerchantWindow = 5;
constexpr int kMerchantPages = 5;

TradeWindowCalls gWindows;

}  // namespace

void SetTradeWindowCalls(const TradeWindowCalls& calls) { gWindows = calls; }
const TradeWindowCalls& GetTradeWindowCalls() { return gWindows; }

bool WriteMerchantPage(InterfaceDataStore& store, const char* title, const StorePageLines& page, int pageNumber,
                       int pageCount) {
    // Tested before the first write, so a bad page number leaves the title and page count alone. A
    // missing list is noticed only after both are written.
    if (pageNumber < 0 || pageNumber >= kMerchantPages) return false;
    SetStoreText(store, "merchant_title", title != nullptr ? title : "");
    // The page count is held to 1-5: 0 becomes 1 and 9 becomes 5.
    SetStoreNumber(store, "merchant_max_pages", static_cast<float>(std::clamp(pageCount, 1, kMerchantPages)));
    ListModel* list = store.FindList(IndexedKey("merchant_page%d", pageNumber));
    if (list == nullptr) return false;
    list->Clear();
    for (int row = 0; row < kStorePageLines; ++row) {
        const StoreLine& line = page.lines[row];
        // An empty line is not greyed, whatever its value. With a model, any non-zero value greys
        // it: model 120 with value 7 is grey, with value 0 normal.
        const bool greyed = line.model != -1 && line.value != 0;
        // Each entry takes two cells: the icon without text in column 0, the text without an icon
        // in column 1.
        SetStoreCell(*list, {row, 0, nullptr, line.model, line.model});
        SetStoreCell(*list, {row, 1, line.text, -1, -1, false, greyed});
    }
    return true;
}

void IFM_RefreshMerchantWindow() {
    WatchCall("IFM_RefreshMerchantWindow");
    if (gWindows.refreshPlayerMerchant != nullptr) gWindows.refreshPlayerMerchant();
}

void IFM_SetTradeAcceptance(int player, int partner) {
    WatchCall("IFM_SetTradeAcceptance", player, partner);
    if (gWindows.setTradeAcceptance != nullptr) gWindows.setTradeAcceptance(player, partner);
}

void IFM_SetTradePartnerName(const char* name) {
    WatchCall("IFM_SetTradePartnerName", name);
    if (gWindows.setTradePartnerName != nullptr) gWindows.setTradePartnerName(name != nullptr ? name : "");
}

void IFM_SetStorePage(int window, const char* title, const StorePageLines& page, int pageNumber, int pageCount) {
    WatchCall("IFM_SetStorePage", window, title, page, pageNumber, pageCount);
    // Pages for window kinds other than the merchant's are dropped.
    if (window == kMerchantWindow) IFM_SetMerchantPage(title, page, pageNumber, pageCount);
}

void IFM_SetMarketRows(const MarketRowView* rows, int count) {
    // A negative count becomes 0 and 35 becomes 20. A count of 0 is still passed on, so the window
    // hears of an empty result.
    const int shown = std::clamp(count, 0, kMarketPageRows);
    WatchCall("IFM_SetMarketRows", rows, shown);
    if (gWindows.setMarketRows != nullptr) gWindows.setMarketRows(rows, shown);
}

void IFM_ClearMerchantSelection() {
    WatchCall("IFM_ClearMerchantSelection");
    if (InterfaceDataStore* store = CurrentDataStore()) {
        for (int page = 0; page < kMerchantPages; ++page) {
            // Row -1 stands for no selection.
            if (ListModel* list = store->FindList(IndexedKey("merchant_page%d", page))) list->SelectRow(-1);
        }
    }
    // Runs even without a data store, as the window's own memory of the selection is separate from
    // the lists.
    if (gWindows.clearMerchantSelection != nullptr) gWindows.clearMerchantSelection();
}
