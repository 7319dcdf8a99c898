#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/trade/merchant_commands.h"

class InterfaceHost;
class MoneySelectorWindow;
class PlayerMarketResultsWindow;
class PlayerMerchantWindow;

// The market search window's criteria, text and page, as the search window
// holds them.
struct MarketSearchState {
    SearchCriteriaBlock criteria = {};
    std::string text;
    int page = 0;
};

// The consignment merchant, money selector and market results windows seen
// by the merchant and market search commands. Any window may be missing;
// then its values read as none and its changes do nothing.
class ConsignmentView : public MerchantWindowsView {
public:
    ConsignmentView(PlayerMerchantWindow* pkMerchant, MoneySelectorWindow* pkSelector,
                    PlayerMarketResultsWindow* pkResults, MarketSearchState& kSearch, InterfaceHost* pkHost);

    // The first free of the 40 inventory places; -1 when all are taken.
    void SetFreePlaceSource(int (*pfnFreePlace)()) { m_pfnFreePlace = pfnFreePlace; }

    int32_t ChosenSlot() const override;
    int32_t ChosenCount() const override;
    int32_t TargetSlot() const override;
    int32_t MoneySelectorValue() const override;
    int FirstFreeInventoryPlace() const override;
    void HideWindow(int iKind) override;
    void ClearSelection(int iKind) override;
    void StoreMerchantValue(int iWhich, int32_t iValue) override;
    const SearchCriteriaBlock& SearchCriteria() const override;
    const char* SearchText() const override;
    int SearchPage() const override;
    void SetSearchPage(int iPage) override;
    int32_t ChosenResult() const override;

private:
    PlayerMerchantWindow* m_pkMerchant;
    MoneySelectorWindow* m_pkSelector;
    PlayerMarketResultsWindow* m_pkResults;
    MarketSearchState& m_kSearch;
    InterfaceHost* m_pkHost;
    int (*m_pfnFreePlace)() = [] { return -1; };
};

// The view over the interface's own consignment, money selector and market
// results windows (none without an interface).
ConsignmentView InterfaceConsignmentView(MarketSearchState& kSearch);
