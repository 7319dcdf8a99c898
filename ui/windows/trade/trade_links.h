#pragma once

#include <cstdint>

#include "ui/windows/trade/trade_offer.h"

// What the trade, merchant and crafting windows need of the client above
// them, handed over at start-up. Until then every link does nothing: the
// messages go nowhere, as they do offline.
struct TradeLinks {
    // The installation's language number (main.dat "language").
    int (*language)() = [] { return 0; };
    // The player's realm, 0 until one is chosen.
    int (*realm)() = [] { return 0; };
    // The name and icon of the item in an inventory slot (the trade's own
    // rows, the consignment merchant's slots from 150); false when the slot
    // is empty.
    bool (*inventoryItem)(int slot, TradeItemRecord& item) = [](int, TradeItemRecord&) { return false; };
    // A line to the chat output as a system message.
    void (*systemMessage)(const char* text) = [](const char*) {};
    // Code 235: the ten offered slots, six coin amounts and the repair and
    // combine flags.
    void (*sendTradeUpdate)(const std::int32_t (&slots)[10], const std::int32_t (&coins)[6], int repair,
                            int combine) = [](const std::int32_t (&)[10], const std::int32_t (&)[6], int, int) {};
    void (*sendTradeAccept)() = [] {};
    void (*sendTradeCancel)() = [] {};
    // Code 221: moves count items between two slots.
    void (*sendMoveItem)(int from, int to, int count) = [](int, int, int) {};
    // Code 26: the price of a consignment slot.
    void (*sendPrice)(int slot, std::int32_t price) = [](int, std::int32_t) {};
    // Code 28: the consignment merchant's request.
    void (*sendMerchantRequest)() = [] {};
    // Code 29: a trade-type window closed.
    void (*sendMerchantClosed)() = [] {};
    // Code 17: a market search, its 56-byte criteria block, text and page.
    void (*sendMarketSearch)(const std::int32_t (&criteria)[14], const char* text, int page) =
        [](const std::int32_t (&)[14], const char*, int) {};
    // Code 216: a description request of the kind for the index.
    void (*sendDescribe)(int kind, std::int32_t index) = [](int, std::int32_t) {};
};

void SetTradeLinks(const TradeLinks& links);
const TradeLinks& GetTradeLinks();

// The string-table text (with its default) as a system message.
void SayText(const char* pcDefault, std::uint16_t uiTextId);
