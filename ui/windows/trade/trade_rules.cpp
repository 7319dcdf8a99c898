#include "ui/windows/trade/trade_rules.h"

#include <cstdio>

#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_offer.h"
#include "util/string_table.h"

namespace {

// Flips a switch of the trade and says which way it went.
void Switch(int16_t& iFlag, const char* pcOn, uint16_t uiOnId, const char* pcOff, uint16_t uiOffId)
{
    if (iFlag == 0)
        SayText(pcOn, uiOnId);
    else
        SayText(pcOff, uiOffId);
    iFlag = iFlag == 0 ? 1 : 0;
}

}  // namespace

void SendTradeContents(const TradeOffer& kOffer)
{
    int32_t aiSlots[TradeOffer::kRows] = {};
    for (int i = 0; i < TradeOffer::kRows; ++i)
        aiSlots[i] = kOffer.GetOwnSlot(i) > 0 ? kOffer.GetOwnSlot(i) : 0;
    int32_t aiCoins[6] = {};
    for (int i = 0; i < kTradeCoins; ++i)
        aiCoins[i] = kOffer.GetOwnCoins()[i];
    GetTradeLinks().sendTradeUpdate(aiSlots, aiCoins, kOffer.repair, kOffer.combine);
}

bool ApplyTradeButton(int iButton, TradeOffer& kOffer, uint32_t uiNowMs)
{
    const TradeLinks& kLinks = GetTradeLinks();
    switch (iButton) {
    case kTradeButtonAccept:
        SayText("You accept the trade.", 400);
        kLinks.sendTradeAccept();
        return true;
    case kTradeButtonAcceptBlocked:
        if (const uint32_t uiDelay = kOffer.AcceptDelay(uiNowMs); uiDelay != 0) {
            char acLine[128];
            std::snprintf(acLine, sizeof(acLine), GetGameText("You must wait %d seconds to accept.", 401),
                          static_cast<int>(uiDelay / 1000 + 1));
            kLinks.systemMessage(acLine);
        } else {
            SayText("You cannot trade yet!", 402);
        }
        return true;
    case kTradeButtonCancel:
    case kTradeButtonClose:
        SayText("You cancel your trade.", 403);
        kLinks.sendTradeCancel();
        return true;
    case kTradeContentsChanged:
        SayText("You adjust your trade.", 404);
        SendTradeContents(kOffer);
        return true;
    case kTradeItemNotInBackpack:
        SayText("You can only trade items in your backpack.", 405);
        return true;
    case kTradeButtonRepair:
        Switch(kOffer.repair, "You try to switch the trade to a repair.", 926,
               "You try to switch the repair to a trade.", 925);
        SendTradeContents(kOffer);
        return true;
    case kTradeButtonCombine:
        Switch(kOffer.combine, "You try to switch the trade to a combine.", 986,
               "You try to switch the combine to a trade.", 987);
        SendTradeContents(kOffer);
        return true;
    default:
        return false;
    }
}
