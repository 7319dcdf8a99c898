#pragma once

#include <cstdint>

// Window kinds these commands show and hide.
inline constexpr int kWindowKindConsignment = 38;
inline constexpr int kWindowKindMoneySelector = 39;
inline constexpr int kWindowKindMarketSearch = 40;
inline constexpr int kWindowKindMarketResults = 41;

// Slot spaces of the item moves.
inline constexpr int kFirstInventoryPlace = 40;
inline constexpr int kInventoryPlaces = 40;
inline constexpr int kFirstMerchantSlot = 150;
inline constexpr int kFirstSearchResult = 1000;

// The market search's criteria: 14 words (56 bytes).
using SearchCriteriaBlock = int32_t[14];

// What the commands read of the consignment merchant, market search and
// money selector windows, and what they change there.
class MerchantWindowsView {
public:
    virtual ~MerchantWindowsView() = default;
    // The consignment window's chosen slot (A), its item count, and its
    // target slot (B).
    virtual int32_t ChosenSlot() const = 0;
    virtual int32_t ChosenCount() const = 0;
    virtual int32_t TargetSlot() const = 0;
    virtual int32_t MoneySelectorValue() const = 0;
    // The first free of the 40 inventory places, -1 when all are taken.
    virtual int FirstFreeInventoryPlace() const = 0;
    virtual void HideWindow(int iKind) = 0;
    virtual void ClearSelection(int iKind) = 0;
    // Stores the amount as the consignment window's first (0) or second
    // (1) value and redraws it.
    virtual void StoreMerchantValue(int iWhich, int32_t iValue) = 0;
    // The market search: criteria block, text, page, chosen result (-1
    // none).
    virtual const SearchCriteriaBlock& SearchCriteria() const = 0;
    virtual const char* SearchText() const = 0;
    virtual int SearchPage() const = 0;
    virtual void SetSearchPage(int iPage) = 0;
    virtual int32_t ChosenResult() const = 0;
};

// The consignment merchant's actions (commands 1-10); false for others.
bool HandleMerchantCommand(int iCommand, MerchantWindowsView& kView);
// The market search's actions (commands 1-6); false for others.
bool HandleMarketSearchCommand(int iCommand, MerchantWindowsView& kView);
