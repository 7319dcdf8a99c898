#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"

// The trade, player merchant and market results windows behind the flat
// calls, handed over by the windows' owner at start-up. A call without its
// window does nothing.
struct TradeWindowCalls {
    void (*setTradeLists)(const std::int32_t (&slots)[kTradeLines],
                          const TradeItemLine (&partnerItems)[kTradeLines]) = nullptr;
    void (*setTradeAcceptance)(int player, int partner) = nullptr;
    void (*setTradePartnerName)(const char* name) = nullptr;
    // Rebuilds the player merchant window's pages from the merchant slots.
    void (*refreshPlayerMerchant)() = nullptr;
    void (*setMarketRows)(const MarketRowView* rows, int count) = nullptr;
    // Forgets the merchant item of the last selection acted on.
    void (*clearMerchantSelection)() = nullptr;
};

void SetTradeWindowCalls(const TradeWindowCalls& calls);
const TradeWindowCalls& GetTradeWindowCalls();

// The merchant window's values ("merchant_title", "merchant_max_pages" and
// the list "merchant_page%d" of the page) from one store page: a line per
// entry with the model as its icon; a line with the value 7 mark shows
// greyed.
class InterfaceDataStore;
void WriteMerchantPage(InterfaceDataStore& store, const char* title, const StorePageLines& page, int pageNumber,
                       int pageCount);
