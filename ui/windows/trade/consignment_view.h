#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/trade/merchant_commands.h"

// The market search window's criteria, text and page, as the search window
// holds them.
struct MarketSearchState {
    SearchCriteriaBlock criteria = {};
    std::string text;
    int page = 0;
};

// The consignment merchant, money selector and market windows seen by the
// merchant and market search commands, read and changed through the
// interface's flat calls. Any window may be missing; then its values read
// as none and its changes do nothing.
class ConsignmentView : public MerchantWindowsView {
public:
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
    // The search window's state; an empty one without the window.
    MarketSearchState& Search() const;

    mutable MarketSearchState m_kNoSearch;
    int (*m_pfnFreePlace)() = [] { return -1; };
};
