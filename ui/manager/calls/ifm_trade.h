#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_trade_offer.h"

// The trade, player merchant and market results windows behind the flat
// calls, handed over by the windows' owner at start-up. A call without its
// window does nothing.
struct TradeWindowCalls {
    void (*setPartnerItems)(const TradeItemRecords& records, const std::int32_t (&coins)[kTradeOfferCoins]) = nullptr;
    void (*setOwnItems)(const std::int32_t (&slots)[kTradeOfferRows],
                        const std::int32_t (&coins)[kTradeOfferCoins]) = nullptr;
    // False without the trade window.
    bool (*getOwnItems)(std::int32_t (&slots)[kTradeOfferRows], std::int32_t (&coins)[kTradeOfferCoins]) = nullptr;
    int (*acceptDelay)() = nullptr;
    // Switch 0 is repair, 1 combine.
    void (*setSwitch)(int which, std::int16_t value) = nullptr;
    int (*getSwitch)(int which) = nullptr;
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
// greyed. False for a page outside 0-4, which changes nothing.
class InterfaceDataStore;
bool WriteMerchantPage(InterfaceDataStore& store, const char* title, const StorePageLines& page, int pageNumber,
                       int pageCount);
