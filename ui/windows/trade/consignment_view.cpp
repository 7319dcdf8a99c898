#include "ui/windows/trade/consignment_view.h"

#include "ui/framework/core/interface_host.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_merchant_window.h"

namespace {

// The manager's window index of a window kind the commands name.
int WindowIndexOfKind(int iKind)
{
    switch (iKind) {
    case kWindowKindConsignment: return kWindowPlayerMerchant;
    case kWindowKindMoneySelector: return kWindowMoneySelector;
    case kWindowKindMarketSearch: return kWindowMarketSearch;
    case kWindowKindMarketResults: return kWindowMarketResults;
    default: return -1;
    }
}

}  // namespace

ConsignmentView::ConsignmentView(PlayerMerchantWindow* pkMerchant, MoneySelectorWindow* pkSelector,
                                 PlayerMarketResultsWindow* pkResults, MarketSearchState& kSearch,
                                 InterfaceHost* pkHost)
    : m_pkMerchant(pkMerchant), m_pkSelector(pkSelector), m_pkResults(pkResults), m_kSearch(kSearch), m_pkHost(pkHost)
{
}

int32_t ConsignmentView::ChosenSlot() const { return m_pkMerchant ? m_pkMerchant->GetChosenSlot() : -1; }

int32_t ConsignmentView::ChosenCount() const { return m_pkMerchant ? m_pkMerchant->GetChosenCount() : 0; }

int32_t ConsignmentView::TargetSlot() const { return m_pkMerchant ? m_pkMerchant->GetTargetSlot() : -1; }

int32_t ConsignmentView::MoneySelectorValue() const { return m_pkSelector ? m_pkSelector->GetValue() : 0; }

int ConsignmentView::FirstFreeInventoryPlace() const { return m_pfnFreePlace(); }

void ConsignmentView::HideWindow(int iKind)
{
    const int iIndex = WindowIndexOfKind(iKind);
    if (m_pkHost && iIndex >= 0)
        m_pkHost->ShowWindow(iIndex, false);
}

void ConsignmentView::ClearSelection(int iKind)
{
    GridPanel* pkPanel = nullptr;
    if (iKind == kWindowKindConsignment)
        pkPanel = m_pkMerchant;
    else if (iKind == kWindowKindMoneySelector)
        pkPanel = m_pkSelector;
    else if (iKind == kWindowKindMarketResults)
        pkPanel = m_pkResults;
    if (pkPanel)
        pkPanel->selection = SelectionRecord{pkPanel->selection.kind, -1, 0};
}

void ConsignmentView::StoreMerchantValue(int iWhich, int32_t iValue)
{
    if (m_pkMerchant)
        m_pkMerchant->StoreValue(iWhich, iValue);
}

const SearchCriteriaBlock& ConsignmentView::SearchCriteria() const { return m_kSearch.criteria; }

const char* ConsignmentView::SearchText() const { return m_kSearch.text.c_str(); }

int ConsignmentView::SearchPage() const { return m_kSearch.page; }

void ConsignmentView::SetSearchPage(int iPage) { m_kSearch.page = iPage; }

int32_t ConsignmentView::ChosenResult() const { return m_pkResults ? m_pkResults->ChosenResultIndex() : -1; }

ConsignmentView InterfaceConsignmentView(MarketSearchState& kSearch)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    const auto Panel = [pkManager](int iIndex) { return pkManager ? pkManager->GetWindowByIndex(iIndex) : nullptr; };
    return ConsignmentView(dynamic_cast<PlayerMerchantWindow*>(Panel(kWindowPlayerMerchant)),
                           dynamic_cast<MoneySelectorWindow*>(Panel(kWindowMoneySelector)),
                           dynamic_cast<PlayerMarketResultsWindow*>(Panel(kWindowMarketResults)), kSearch, pkManager);
}
