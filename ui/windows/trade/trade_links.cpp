#include "ui/windows/trade/trade_links.h"

namespace {

TradeLinks& Links()
{
    static TradeLinks kLinks;
    return kLinks;
}

}  // namespace

void SetTradeLinks(const TradeLinks& links) { Links() = links; }

const TradeLinks& GetTradeLinks() { return Links(); }
