/*
 * Turns the numbered commands of the consignment and market search windows into calls on the trade
 * links and changes to those windows. Both handlers read their input from the view when the
 * command arrives and keep no state of their own. They return true for a command they know, even
 * if it ends early with a message or with nothing done, and false for other numbers. The view
 * counts merchant slots, inventory places and search results from zero, so a move adds the first
 * number of their slot space.
 */
#include "ui/windows/trade/merchant_commands.h"

#include <cstring>

#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

constexpr int kDescribeSearchResult = 10;
constexpr size_t kSearchTextLength = 63;

// The first free inventory place, or -1 after telling the player.
int FreePlaceOrSay(const MerchantWindowsView& kView)
{
    const int iPlace = kView.FirstFreeInventoryPlace();
    if (iPlace < 0 || iPlace >= kInventoryPlaces) {
        SayText("You inventory is full.", 1288);
        return -1;
    }
    return iPlace;
}

void SendSearch(const MerchantWindowsView& kView, int iPage)
{
    // strncpy writes no terminator when the text fills all 63 characters; the zeroed extra byte
    // ends it then, and longer text is cut.
    char acText[kSearchTextLength + 1] = {};
    std::strncpy(acText, kView.SearchText(), kSearchTextLength);
    GetTradeLinks().sendMarketSearch(kView.SearchCriteria(), acText, iPage);
}

}  // namespace

bool HandleMerchantCommand(int iCommand, MerchantWindowsView& kView)
{
    const TradeLinks& kLinks = GetTradeLinks();
    const int32_t iSlotA = kView.ChosenSlot();
    const int32_t iSlotB = kView.TargetSlot();
    switch (iCommand) {
    case 1:
        // The source goes out as it stands and only the target is shifted: target 2 becomes slot
        // 152. The price below names the same target unshifted.
        kLinks.sendMoveItem(iSlotA, iSlotB + kFirstMerchantSlot, kView.ChosenCount());
        kView.ClearSelection(kWindowKindMoneySelector);
        kView.HideWindow(kWindowKindMoneySelector);
        kLinks.sendPrice(iSlotB, kView.MoneySelectorValue());
        return true;
    case 2:
    case 3:
        kLinks.sendMoveItem(iSlotA + kFirstMerchantSlot, iSlotB + kFirstMerchantSlot, kView.ChosenCount());
        return true;
    case 4:
        kLinks.sendPrice(iSlotA, kView.MoneySelectorValue());
        kView.ClearSelection(kWindowKindMoneySelector);
        kView.HideWindow(kWindowKindMoneySelector);
        return true;
    case 5:
        // A full inventory still counts as handled: the player has been told and no move is sent.
        if (const int iPlace = FreePlaceOrSay(kView); iPlace >= 0)
            kLinks.sendMoveItem(iSlotA + kFirstMerchantSlot, iPlace + kFirstInventoryPlace, kView.ChosenCount());
        return true;
    case 6:
        kLinks.sendMerchantRequest();
        return true;
    case 7:
        kView.HideWindow(kWindowKindMoneySelector);
        return true;
    case 8:
        kView.HideWindow(kWindowKindConsignment);
        kView.ClearSelection(kWindowKindConsignment);
        kLinks.sendMerchantClosed();
        return true;
    case 9:
    case 10:
        // Command 9 stores value 0 and command 10 value 1.
        kView.StoreMerchantValue(iCommand - 9, kView.MoneySelectorValue());
        kView.HideWindow(kWindowKindMoneySelector);
        return true;
    default:
        return false;
    }
}

bool HandleMarketSearchCommand(int iCommand, MerchantWindowsView& kView)
{
    switch (iCommand) {
    case 1:
        SendSearch(kView, kView.SearchPage());
        kView.HideWindow(kWindowKindMarketSearch);
        return true;
    case 2:
        kView.HideWindow(kWindowKindMarketSearch);
        return true;
    case 3:
        if (kView.SearchPage() <= 0) {
            SayText("Player merchant search results already on page 1!", 1367);
            return true;
        }
        // The page is stored before the search goes out, so SendSearch and the next step both
        // start from the new page.
        kView.SetSearchPage(kView.SearchPage() - 1);
        SendSearch(kView, kView.SearchPage());
        return true;
    case 4:
        kView.SetSearchPage(kView.SearchPage() + 1);
        SendSearch(kView, kView.SearchPage());
        return true;
    case 5:
        if (kView.ChosenResult() < 0)
            SayText("Player merchant search results:  no item selected!", 1368);
        else
            GetTradeLinks().sendDescribe(kDescribeSearchResult, kView.ChosenResult());
        return true;
    case 6:
        // Without a chosen result there is nothing to buy.
        if (kView.ChosenResult() < 0)
            return true;
        if (const int iPlace = FreePlaceOrSay(kView); iPlace >= 0) {
            // Result 7 bought into place 0 is sent as a move from 1007 to 40.
            GetTradeLinks().sendMoveItem(kView.ChosenResult() + kFirstSearchResult, iPlace + kFirstInventoryPlace, 1);
            kView.HideWindow(kWindowKindMarketResults);
        }
        return true;
    default:
        return false;
    }
}
