/*
 * Keeps one set of client links, which SetTradeLinks replaces whole; links the caller leaves unset
 * return to their do-nothing defaults.
 */
#include "ui/windows/trade/trade_links.h"

#include "util/string_table.h"

namespace {

TradeLinks& Links()
{
    static TradeLinks kLinks;
    return kLinks;
}

}  // namespace

void SetTradeLinks(const TradeLinks& links) { Links() = links; }

const TradeLinks& GetTradeLinks() { return Links(); }

void SayText(const char* pcDefault, std::uint16_t uiTextId) { Links().systemMessage(GetGameText(pcDefault, uiTextId)); }
