/*
 * Connects the interface's market calls to the windows that answer them. ConnectMarketWindowCalls
 * hands over a table of plain functions, and each of these looks its window up again on every call
 * and keeps no pointer to it. A window may therefore come and go between calls: while it is
 * absent, setters do nothing and queries return false or 0.
 */
#include "ui/windows/trade/market_window_calls.h"

#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/player_merchant_window.h"

namespace {

// Gives null when there is no manager, no window at the index or a window of another class.
// Callers have to test the result before using it.
template <class Window>
Window* Panel(int iWindowIndex)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<Window*>(pkManager->GetWindowByIndex(iWindowIndex)) : nullptr;
}

void ConsignmentItems(const std::uint8_t* pucRecords, int iCount)
{
    if (PlayerMerchantWindow* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant))
        pkMerchant->SetPlayerMerchantItems(pucRecords, iCount);
}

bool MerchantValues(int (&aiValues)[4])
{
    const PlayerMerchantWindow* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant);
    // False leaves the array untouched, so its content counts only after a true result.
    if (!pkMerchant)
        return false;
    // The order is fixed for the reader of the array: chosen slot, target slot, chosen count, then
    // 1 for buyer mode or 0.
    aiValues[0] = pkMerchant->GetChosenSlot();
    aiValues[1] = pkMerchant->GetTargetSlot();
    aiValues[2] = pkMerchant->GetChosenCount();
    aiValues[3] = pkMerchant->IsBuyerMode() ? 1 : 0;
    return true;
}

int ConsignmentCount(int iEntry)
{
    const PlayerMerchantWindow* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant);
    // A missing window and an entry with a count of 0 look the same to the caller.
    return pkMerchant ? pkMerchant->ItemCount(iEntry) : 0;
}

void MerchantMoney(const int (&aiCoins)[5])
{
    if (PlayerMerchantWindow* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant))
        pkMerchant->SetPlayerMerchantMoney(aiCoins[0], aiCoins[1], aiCoins[2], aiCoins[3], aiCoins[4]);
}

bool SelectorValue(int& iValue)
{
    const MoneySelectorWindow* pkSelector = Panel<MoneySelectorWindow>(kWindowMoneySelector);
    // The separate result tells a missing selector apart from one whose value is 0.
    if (!pkSelector)
        return false;
    iValue = pkSelector->GetValue();
    return true;
}

void ResetSelector()
{
    if (MoneySelectorWindow* pkSelector = Panel<MoneySelectorWindow>(kWindowMoneySelector))
        pkSelector->SetValue(0);
}

void SelectorLimits(const int (&aiLimits)[kMoneySelectorLimits])
{
    if (MoneySelectorWindow* pkSelector = Panel<MoneySelectorWindow>(kWindowMoneySelector))
        pkSelector->SetLimits(aiLimits);
}

void SearchPrice(int iField, int iValue)
{
    if (PlayerMarketSearchWindow* pkSearch = Panel<PlayerMarketSearchWindow>(kWindowMarketSearch))
        pkSearch->TakeMoney(iField == 0 ? PlayerMarketSearchWindow::kFieldLowestPrice
                                        : PlayerMarketSearchWindow::kFieldHighestPrice,
                            iValue);
}

// A command is a click on the cell at the window's own corner: the money
// selector that cells 3 and 4 open is placed there.
void SearchCommand(int iValue)
{
    // The click goes through the same OnClick handler as a real one, so a command and a press on
    // that cell have the same effect.
    if (PlayerMarketSearchWindow* pkSearch = Panel<PlayerMarketSearchWindow>(kWindowMarketSearch))
        pkSearch->OnClick(iValue, pkSearch->originX, pkSearch->originY);
}

void MarketResults(const std::uint8_t* pucRecords, int iCount, int iPage, int iLastPage)
{
    if (PlayerMarketResultsWindow* pkResults = Panel<PlayerMarketResultsWindow>(kWindowMarketResults))
        pkResults->SetMarketResults(pucRecords, iCount, iPage, iLastPage);
}

}  // namespace

void ConnectMarketWindowCalls()
{
    // The functions hold no window, so the table can be handed over before any of the windows
    // exists. It is filled completely first, and a call added to MarketWindowCalls needs its own
    // line here.
    MarketWindowCalls kCalls;
    kCalls.consignmentItems = ConsignmentItems;
    kCalls.merchantValues = MerchantValues;
    kCalls.consignmentCount = ConsignmentCount;
    kCalls.merchantMoney = MerchantMoney;
    kCalls.selectorValue = SelectorValue;
    kCalls.resetSelector = ResetSelector;
    kCalls.selectorLimits = SelectorLimits;
    kCalls.searchPrice = SearchPrice;
    kCalls.searchCommand = SearchCommand;
    kCalls.marketResults = MarketResults;
    SetMarketWindowCalls(kCalls);
}
