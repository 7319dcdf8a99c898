#pragma once

#include <cstdint>

// The interface manager's flat calls for stores, market results and the
// item lists.

inline constexpr int kStorePageLines = 30;
inline constexpr int kStoreLineSize = 160;
inline constexpr int kMarketPageRows = 20;
inline constexpr int kMarketNameSize = 64;

// One line of a store window: "name [price]" with the model to show (-1 for
// an empty line) and the value the window keeps beside it.
struct StoreLine {
    char text[kStoreLineSize] = {};
    std::int32_t model = -1;
    std::int32_t value = 0;
    std::int32_t price = 0;
};

struct StorePageLines {
    StoreLine lines[kStorePageLines];
};

// One row of the market search window.
struct MarketRowView {
    std::int32_t number = 0;  // row number of the whole result list
    char name[kMarketNameSize] = {};
    std::int32_t model = 0;
    std::int32_t price = 0;
    std::int32_t values[12] = {};  // values 1..12
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    bool hasColours = false;
    std::uint8_t colours[4] = {};
};

// Hands a store page (0-4, of the given count of pages) and its title to
// the store window of the kind.
void IFM_SetStorePage(int window, const char* title, const StorePageLines& page, int pageNumber, int pageCount);
// Hands the market rows of the last page to the market window.
void IFM_SetMarketRows(const MarketRowView* rows, int count);
void IFM_RefreshItemLists();
// Forgets the merchant item the player last selected.
void IFM_ClearMerchantSelection();
void IFM_SetSelectMode(int mode);
bool IFM_IsWindowShown(int window);
