/*
 * Shows one page of market search offers and lets the player sort, choose, describe and buy them.
 * SetMarketResults copies the server's records into m_akOffers, and m_kOrder holds pointers to
 * them in display order, so sorting moves pointers and not records. RefreshRows turns that order
 * into ready-made row texts, and OnRedraw draws only those, so a change to the offers, order or
 * selection must be followed by RefreshRows. Clicks on paging, describe and buy leave an action in
 * the panel's selection.
 */
#include "ui/windows/trade/player_market_results_window.h"

#include <algorithm>
#include <cstdio>

#include "ui/framework/core/money_text.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/trade/panel_text.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kResultsHeaderTop = 28;
constexpr int32_t kResultsHeaderBottom = 44;
constexpr int32_t kResultsFirstRowY = 46;
constexpr int32_t kResultsRowStep = 17;
constexpr int32_t kResultsRowHeight = 16;
constexpr int32_t kResultsRowLeft = 8;
constexpr int32_t kResultsRowRight = 300;
constexpr int32_t kResultsLotX = 32;
constexpr int32_t kResultsPriceX = 64;
constexpr int32_t kResultsNameX = 160;
constexpr int32_t kResultsNameRight = 260;
constexpr size_t kResultsNameCharacters = 40;
constexpr int32_t kResultsButtonY = 396;
constexpr int32_t kResultsButtonWidth = 58;
constexpr int32_t kResultsButtonHeight = 16;
constexpr int32_t kResultsPageLabelX = 150;
constexpr int32_t kResultsPageLabelY = 400;

}  // namespace

PlayerMarketResultsWindow::SortDirections& PlayerMarketResultsWindow::Directions()
{
    // One set of directions serves all windows of this class and lasts until the program ends, so
    // new results or a new window carry on with the directions last left.
    static SortDirections kDirections;
    return kDirections;
}

PlayerMarketResultsWindow::PlayerMarketResultsWindow(UIImageElement* pkSkin, PixelFont* pkFont)
    : CellPanel(pkSkin, kWindowIndex), m_pkFont(pkFont)
{
    AddRegion(kResultsNameX, kResultsNameRight, kResultsHeaderTop, kResultsHeaderBottom, kSortName, kCellTypeButton, 0);
    AddRegion(kResultsLotX, kResultsPriceX, kResultsHeaderTop, kResultsHeaderBottom, kSortListing, kCellTypeButton, 0);
    AddRegion(kResultsPriceX, kResultsNameX, kResultsHeaderTop, kResultsHeaderBottom, kSortPrice, kCellTypeButton, 0);
    for (int32_t r = 0; r < kOffers; ++r) {
        const int32_t iTop = kResultsFirstRowY + kResultsRowStep * r;
        AddRegion(kResultsRowLeft, kResultsRowRight, iTop, iTop + kResultsRowHeight - 1, kFirstRow + r, kCellTypeButton, 0);
    }
    const std::pair<int32_t, int32_t> akButtons[] = {
        {width - 82, kNextPage}, {width - 60, kPreviousPage}, {25, kDescribe}, {85, kBuy}};
    for (const auto& [iX, iId] : akButtons)
        AddRegion(iX, iX + kResultsButtonWidth - 1, kResultsButtonY, kResultsButtonY + kResultsButtonHeight - 1, iId, kCellTypeButton, 0);
    AddRegion(width - 10, width - 1, 0, 9, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width - 11, 0, 9, kCellIdMoveHandle, kCellTypeButton, 0);
    // This also builds the first page text, which reads page 1 of 1 while there are no results.
    ClearMarketResults();
}

void PlayerMarketResultsWindow::ClearMarketResults()
{
    m_iPage = 0;
    m_iCount = 0;
    m_iLastPage = 0;
    m_akOffers.fill(ServerItemRecord{});
    m_iSelectedOffer = -1;
    // The pointers must go whenever the records are replaced, or rows would show offers that are
    // no longer there.
    m_kOrder.clear();
    RefreshRows();
}

void PlayerMarketResultsWindow::SetMarketResults(const uint8_t* pRecords, int32_t iCount, int32_t iPage,
                                                 int32_t iLastPage)
{
    // Clearing first drops the old selection too, so a choice does not carry over to another page
    // of results.
    ClearMarketResults();
    m_iPage = iPage;
    m_iLastPage = iLastPage;
    // The count is held to the size of m_akOffers, and a null block counts as empty. The caller
    // must supply a full record for each offer counted.
    m_iCount = pRecords ? std::clamp(iCount, 0, kOffers) : 0;
    for (int32_t i = 0; i < m_iCount; ++i) {
        ServerItemRecord& kOffer = m_akOffers[static_cast<size_t>(i)];
        std::memcpy(kOffer.bytes, pRecords + static_cast<size_t>(i) * kServerItemRecordBytes, kServerItemRecordBytes);
        // The pointers stay good because m_akOffers is a member and its elements do not move. Rows
        // start in the order the server sent.
        m_kOrder.push_back(&kOffer);
    }
    RefreshRows();
}

const ServerItemRecord* PlayerMarketResultsWindow::RowOffer(int32_t iRow) const
{
    return iRow >= 0 && static_cast<size_t>(iRow) < m_kOrder.size() ? m_kOrder[static_cast<size_t>(iRow)] : nullptr;
}

int32_t PlayerMarketResultsWindow::ChosenResultIndex() const
{
    if (m_iSelectedOffer == -1)
        return -1;
    // The result is the offer's place in the server's order, not its row on screen. If sorting
    // brings the offer that came fifth to the top, choosing the top row still gives 4.
    for (int32_t i = 0; i < m_iCount; ++i)
        if (m_akOffers[static_cast<size_t>(i)].Field(kRecordOfferId) == m_iSelectedOffer)
            return i;
    return -1;
}

void PlayerMarketResultsWindow::SelectMarketRow(int32_t iControlId)
{
    if (iControlId < kFirstRow || iControlId > kLastRow)
        return;
    const ServerItemRecord* pkOffer = RowOffer(iControlId - kFirstRow);
    // The offer's id is remembered and not its row, so the mark follows the offer when the rows
    // are sorted. A click on an empty row clears the choice.
    m_iSelectedOffer = pkOffer ? pkOffer->Field(kRecordOfferId) : -1;
    RefreshRows();
}

void PlayerMarketResultsWindow::Post(int32_t iAction)
{
    // Kind and index both carry the action, so whoever reads the selection can go by either one.
    selection.kind = iAction;
    selection.index = iAction;
}

void PlayerMarketResultsWindow::Press(int32_t iId)
{
    m_iPressed = iId;
    m_iPressTimer = kPressFrames;
    redraw = true;
}

void PlayerMarketResultsWindow::OnClick(int32_t iControlId)
{
    SortDirections& kDirections = Directions();
    // Refreshing belongs to the sort, because the row texts are copies and would otherwise keep
    // the old order.
    const auto Sort = [this](auto kLess) {
        std::sort(m_kOrder.begin(), m_kOrder.end(), kLess);
        RefreshRows();
    };
    switch (iControlId) {
    case kSortName: {
        // Names go from A to Z while the flag is 0 and backwards while it is 1; each click sorts
        // first and then flips the flag.
        const bool bDescending = kDirections.name != 0;
        Sort([bDescending](const ServerItemRecord* a, const ServerItemRecord* b) {
            const int iOrder = a->Name().compare(b->Name());
            return bDescending ? iOrder > 0 : iOrder < 0;
        });
        kDirections.name ^= 1;
        return;
    }
    case kSortPrice:
    case kSortListing: {
        int32_t& iDirection = iControlId == kSortPrice ? kDirections.price : kDirections.listing;
        const size_t uiField = iControlId == kSortPrice ? kRecordPrice : kRecordListing;
        // Here the flag works the other way round from the names: 0 puts the largest first.
        const bool bAscending = iDirection != 0;
        // Prices are copper amounts the server sends unsigned.
        Sort([bAscending, uiField](const ServerItemRecord* a, const ServerItemRecord* b) {
            // Compared as signed numbers, a price above 2147483647 would turn negative and sort
            // below the cheapest offer.
            const auto iA = static_cast<uint32_t>(a->Field(uiField));
            const auto iB = static_cast<uint32_t>(b->Field(uiField));
            return bAscending ? iA < iB : iA > iB;
        });
        iDirection ^= 1;
        return;
    }
    case kNextPage:
        Press(iControlId);
        Post(kActionNextPage);
        return;
    case kPreviousPage:
        Press(iControlId);
        Post(kActionPreviousPage);
        return;
    case kDescribe:
        Press(iControlId);
        // Without a chosen offer the player gets a message and no action is posted; the button
        // still shows as pressed.
        if (m_iSelectedOffer == -1)
            SayText("No item selected!", 1445);
        else
            Post(kActionDescribe);
        return;
    case kBuy:
        Press(iControlId);
        // Buying is posted even when nothing is chosen, so the receiver must check the chosen
        // result itself.
        Post(kActionBuy);
        return;
    default:
        // Ids outside the offer rows also arrive here, and SelectMarketRow ignores them.
        SelectMarketRow(iControlId);
    }
}

void PlayerMarketResultsWindow::RefreshRows()
{
    for (int32_t r = 0; r < kOffers; ++r) {
        RowText& kRow = m_akRows[static_cast<size_t>(r)];
        const ServerItemRecord* pkOffer = RowOffer(r);
        if (!pkOffer) {
            // Rows past the last offer are emptied, or a short page would keep texts from a longer
            // one before it.
            kRow = RowText{};
            continue;
        }
        kRow.name = pkOffer->Name().substr(0, kResultsNameCharacters);
        kRow.icon = pkOffer->Field(kRecordIcon);
        char acText[64] = {};
        FormatMoneyText(acText, sizeof(acText), pkOffer->Field(kRecordPrice));
        kRow.price = acText;
        std::snprintf(acText, sizeof(acText), "%d", pkOffer->Field(kRecordListing));
        kRow.lot = acText;
        // The chosen offer's style wins over the highlight. The test against -1 keeps an offer
        // whose id is -1 from looking chosen when nothing is.
        kRow.style = pkOffer->Field(kRecordOfferId) == m_iSelectedOffer && m_iSelectedOffer != -1 ? kStyleSelected
                     : pkOffer->Field(kRecordHighlight) != 0                                      ? kStyleHighlighted
                                                                                                  : kStylePlain;
    }
    char acPage[64];
    // Pages count from zero inside, and the last page is an index and not a count: page 0 with
    // last page 4 reads as 1 of 5.
    std::snprintf(acPage, sizeof(acPage), GetGameText("Page %d of %d", 1430), m_iPage + 1, m_iLastPage + 1);
    m_kPageText = acPage;
    redraw = true;
}

void PlayerMarketResultsWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    OnClick(kRegion.cellId);
}

void PlayerMarketResultsWindow::OnRedraw()
{
    if (source && picture)
        BlitWholeImage(*source, *picture, 0, 0);
    if (!m_pkFont || !picture)
        return;
    const char* pcTitle = GetGameText("Player Market Search Results", 0);
    PixelTextSize kSize;
    m_pkFont->MeasureNarrow(pcTitle, kSize);
    m_pkFont->DrawNarrow((width - kSize.width) / 2, 4, kPanelTextColour, pcTitle, picture);
    m_pkFont->DrawNarrow(kResultsNameX, kResultsHeaderTop, kPanelTextColour, GetGameText("Item Name", 1432), picture);
    m_pkFont->DrawNarrow(kResultsLotX, kResultsHeaderTop, kPanelTextColour, GetGameText("Lot", 1433), picture);
    m_pkFont->DrawNarrow(kResultsPriceX, kResultsHeaderTop, kPanelTextColour, GetGameText("Price", 1434), picture);
    // All rows are drawn, including those without an offer, whose texts are empty.
    for (int32_t r = 0; r < kOffers; ++r) {
        const RowText& kRow = m_akRows[static_cast<size_t>(r)];
        const int32_t iY = kResultsFirstRowY + kResultsRowStep * r;
        m_pkFont->DrawNarrow(kResultsNameX, iY, kRow.style, kRow.name.c_str(), picture);
        m_pkFont->DrawNarrow(kResultsLotX, iY, kRow.style, kRow.lot.c_str(), picture);
        m_pkFont->DrawNarrow(kResultsPriceX, iY, kRow.style, kRow.price.c_str(), picture);
    }
    m_pkFont->DrawNarrow(kResultsPageLabelX, kResultsPageLabelY, kPanelTextColour, m_kPageText.c_str(), picture);
}

void PlayerMarketResultsWindow::OnUpdate()
{
    // The pressed id is cleared in the update that takes the timer from 1 to 0, after which
    // nothing changes until the next press.
    if (m_iPressTimer == 1)
        m_iPressed = 0;
    if (m_iPressTimer > 0)
        --m_iPressTimer;
}
