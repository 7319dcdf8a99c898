/*
 * Turns a trade button code into a message to the player and the matching request to the server.
 * ApplyTradeButton reads the trade's state through the IFM calls and sends through the trade
 * links. The two switches and a changed offer end in SendTradeContents, which reads the whole
 * offer afresh, so new state must be set before it runs.
 */
#include "ui/windows/trade/trade_rules.h"

#include <cstdio>

#include "ui/manager/calls/ifm_trade_offer.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

// Flips a switch of the trade and says which way it went.
void Switch(int (*pfnGet)(), void (*pfnSet)(int16_t), const char* pcOn, uint16_t uiOnId, const char* pcOff,
            uint16_t uiOffId)
{
    // The old state is read once and picks both the text and the new value: 0 becomes 1, anything
    // else becomes 0.
    const bool bOff = pfnGet() == 0;
    if (bOff)
        SayText(pcOn, uiOnId);
    else
        SayText(pcOff, uiOffId);
    pfnSet(bOff ? 1 : 0);
}

}  // namespace

void SendTradeContents()
{
    // Both arrays start at zero, so a field the call leaves untouched goes out as 0.
    int32_t aiSlots[kTradeOfferRows] = {};
    int32_t aiCoins[kTradeOfferCoinFields] = {};
    IFM_GetTradeOwnItems(aiSlots, aiCoins);
    GetTradeLinks().sendTradeUpdate(aiSlots, aiCoins, IFM_GetPanelValueA(), IFM_GetPanelValueB());
}

bool ApplyTradeButton(int iButton)
{
    const TradeLinks& kLinks = GetTradeLinks();
    switch (iButton) {
    case kTradeButtonAccept:
        SayText("You accept the trade.", 400);
        kLinks.sendTradeAccept();
        return true;
    case kTradeButtonAcceptBlocked:
        if (const int iDelay = IFM_GetTradeButtonValue(); iDelay > 0) {
            char acLine[128];
            // The division drops the fraction and the added one makes up for it, so the player is
            // not told to wait 0 seconds: 2999 gives 3 and 500 gives 1.
            std::snprintf(acLine, sizeof(acLine), GetGameText("You must wait %d seconds to accept.", 401),
                          iDelay / 1000 + 1);
            kLinks.systemMessage(acLine);
        } else {
            SayText("You cannot trade yet!", 402);
        }
        return true;
    // Closing the window counts as cancelling the trade, so both codes send the same request.
    case kTradeButtonCancel:
    case kTradeButtonClose:
        SayText("You cancel your trade.", 403);
        kLinks.sendTradeCancel();
        return true;
    case kTradeContentsChanged:
        SayText("You adjust your trade.", 404);
        SendTradeContents();
        return true;
    case kTradeItemNotInBackpack:
        SayText("You can only trade items in your backpack.", 405);
        return true;
    case kTradeButtonRepair:
        Switch(IFM_GetPanelValueA, IFM_SetPanelValueA, "You try to switch the trade to a repair.", 926,
               "You try to switch the repair to a trade.", 925);
        // Sent after the switch was flipped, so that the update carries the new flag.
        SendTradeContents();
        return true;
    case kTradeButtonCombine:
        Switch(IFM_GetPanelValueB, IFM_SetPanelValueB, "You try to switch the trade to a combine.", 986,
               "You try to switch the combine to a trade.", 987);
        SendTradeContents();
        return true;
    default:
        return false;
    }
}
