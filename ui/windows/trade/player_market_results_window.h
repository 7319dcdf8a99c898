#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/widgets/lists/cell_panel.h"
#include "ui/windows/trade/server_item_record.h"

class PixelFont;

// One page of up to 20 offers of a player market search (window kind 41):
// icon, listing number, price and name, sortable by column, with page, buy
// and describe requests as the pending action.
class PlayerMarketResultsWindow : public CellPanel {
public:
    static constexpr int32_t kWindowIndex = 93;
    static constexpr int32_t kOffers = 20;
    static constexpr int32_t kPressFrames = 5;
    enum Control : int32_t {
        kSortName = 10,
        kSortPrice = 11,
        kSortListing = 12,
        kNextPage = 13,
        kPreviousPage = 14,
        kDescribe = 15,
        kBuy = 16,
        kFirstRow = 100,
        kLastRow = 120,
    };
    enum Action : int32_t { kActionPreviousPage = 3, kActionNextPage = 4, kActionDescribe = 5, kActionBuy = 6 };
    // Row styles: plain, the selected offer, a highlighted offer.
    enum Style : int32_t { kStylePlain = 0, kStyleSelected = 2, kStyleHighlighted = 6 };

    struct RowText {
        std::string name;
        std::string lot;
        std::string price;
        int32_t icon = -1;
        int32_t style = kStylePlain;
    };

    PlayerMarketResultsWindow(UIImageElement* pkSkin, PixelFont* pkFont);

    void SetMarketResults(const uint8_t* pRecords, int32_t iCount, int32_t iPage, int32_t iLastPage);
    void ClearMarketResults();
    void SelectMarketRow(int32_t iControlId);
    void OnClick(int32_t iControlId);

    int32_t GetPage() const { return m_iPage; }
    int32_t GetLastPage() const { return m_iLastPage; }
    int32_t GetCount() const { return m_iCount; }
    int32_t GetSelectedOffer() const { return m_iSelectedOffer; }
    int32_t GetPressTimer() const { return m_iPressTimer; }
    int32_t GetPressedButton() const { return m_iPressed; }
    // The offer shown in a row, none past the count.
    const ServerItemRecord* RowOffer(int32_t iRow) const;
    // The index in the received page of the chosen offer, -1 when none.
    int32_t ChosenResultIndex() const;
    // What the rows and the page label show after the last refresh.
    const RowText& Row(int32_t iRow) const { return m_akRows[static_cast<size_t>(iRow)]; }
    const std::string& PageText() const { return m_kPageText; }

    // The sort directions every window of this kind shares.
    struct SortDirections {
        int32_t name = 0;
        int32_t price = 0;
        int32_t listing = 0;
    };
    static SortDirections& Directions();

    void OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*) override;
    void OnRedraw() override;
    void OnUpdate() override;

private:
    void Post(int32_t iAction);
    void Press(int32_t iId);
    void RefreshRows();

    PixelFont* m_pkFont;
    std::array<ServerItemRecord, kOffers> m_akOffers;
    std::vector<const ServerItemRecord*> m_kOrder;
    std::array<RowText, kOffers> m_akRows;
    std::string m_kPageText;
    int32_t m_iPage = 0;
    int32_t m_iCount = 0;
    int32_t m_iLastPage = 0;
    int32_t m_iSelectedOffer = -1;
    int32_t m_iPressTimer = 0;
    int32_t m_iPressed = 0;
};
