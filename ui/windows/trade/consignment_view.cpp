/*
 * Gives the merchant and market search commands their view of the trade windows by passing each
 * question on to the interface. Apart from the free-place source and a spare search state it keeps
 * nothing itself. Windows are looked up anew on each call, so one that opens or closes between
 * calls is noticed.
 */
#include "ui/windows/trade/consignment_view.h"

#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/player_merchant_window.h"

namespace {

// The window of a kind; taking it marks it for a redraw.
template <class Window>
Window* WindowOfKind(int iKind)
{
    // The cast also gives null when the window of that kind has another class, so callers have one
    // test for both cases.
    return dynamic_cast<Window*>(IFM_GetWindow(iKind));
}

}  // namespace

// The lettered values do not follow the order of these methods: A is the chosen slot, C the count
// and B the target slot.
int32_t ConsignmentView::ChosenSlot() const { return IFM_GetPlayerMerchantValueA(); }

int32_t ConsignmentView::ChosenCount() const { return IFM_GetPlayerMerchantValueC(); }

int32_t ConsignmentView::TargetSlot() const { return IFM_GetPlayerMerchantValueB(); }

int32_t ConsignmentView::MoneySelectorValue() const { return IFM_GetMoneySelectorValue(); }

// Until a source is set, the default one answers -1, the same as a full inventory.
int ConsignmentView::FirstFreeInventoryPlace() const { return m_pfnFreePlace(); }

void ConsignmentView::HideWindow(int iKind) { IFM_ShowWindow(iKind, 0); }

// The four windows' slot kinds are their window kinds.
void ConsignmentView::ClearSelection(int iKind) { IFM_ClearSelectionForSlotKind(iKind); }

void ConsignmentView::StoreMerchantValue(int iWhich, int32_t iValue)
{
    if (auto* pkMerchant = WindowOfKind<PlayerMerchantWindow>(kWindowKindConsignment))
        pkMerchant->StoreValue(iWhich, iValue);
}

MarketSearchState& ConsignmentView::Search() const
{
    auto* pkSearch = WindowOfKind<PlayerMarketSearchWindow>(kWindowKindMarketSearch);
    // The fallback is a member because a reference is returned, and it is mutable because this
    // const method hands it out for writing.
    return pkSearch ? pkSearch->SearchState() : m_kNoSearch;
}

const SearchCriteriaBlock& ConsignmentView::SearchCriteria() const { return Search().criteria; }

const char* ConsignmentView::SearchText() const { return Search().text.c_str(); }

int ConsignmentView::SearchPage() const { return Search().page; }

void ConsignmentView::SetSearchPage(int iPage) { Search().page = iPage; }

int32_t ConsignmentView::ChosenResult() const
{
    const auto* pkResults = WindowOfKind<PlayerMarketResultsWindow>(kWindowKindMarketResults);
    // Index 0 is a real result, so a missing window has to answer -1.
    return pkResults ? pkResults->ChosenResultIndex() : -1;
}
