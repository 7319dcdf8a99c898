/*
 * Feeds packed server item records to PlayerMarketResultsWindow and checks the rows, sorting,
 * selection and buttons that follow. MarketOffers builds the bytes, SetMarketResults reads them
 * into rows, and OnClick takes one cell id for headers, rows and buttons alike. Sort directions
 * live in static state shared between windows, so the fixture resets them before each test.
 * Messages arrive through the systemMessage link and are collected in Said.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/trade_links.h"

namespace {

ObjectRef<UIImageElement> ResultsSkin() { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, 320, 420); }

struct Offer {
    const char* name;
    int32_t listing;
    int32_t price;
    int32_t id;
    int32_t highlight;
};

// Lays the records end to end, each kServerItemRecordBytes long, so offer i starts at i times that
// size.
std::vector<uint8_t> MarketOffers(const std::vector<Offer>& kOffers)
{
    std::vector<uint8_t> kBytes(kOffers.size() * kServerItemRecordBytes);
    for (size_t i = 0; i < kOffers.size(); ++i) {
        ServerItemRecord kRecord;
        // strncpy fills the rest of the name field with zeros; a name as long as the field would
        // get no terminator, so the test names must stay short.
        std::strncpy(reinterpret_cast<char*>(kRecord.bytes), kOffers[i].name, kServerItemNameBytes);
        kRecord.SetField(kRecordIcon, 10);
        kRecord.SetField(kRecordHighlight, kOffers[i].highlight);
        kRecord.SetField(kRecordListing, kOffers[i].listing);
        kRecord.SetField(kRecordPrice, kOffers[i].price);
        kRecord.SetField(kRecordOfferId, kOffers[i].id);
        std::memcpy(kBytes.data() + i * kServerItemRecordBytes, kRecord.bytes, kServerItemRecordBytes);
    }
    return kBytes;
}

// Reads the names in row order, which makes the result of a sort comparable in one check.
std::vector<std::string> ResultNames(const PlayerMarketResultsWindow& kWindow)
{
    std::vector<std::string> kNames;
    for (int32_t r = 0; r < kWindow.GetCount(); ++r)
        kNames.push_back(kWindow.Row(r).name);
    return kNames;
}

class MarketResultsTest : public ::testing::Test {
protected:
    MarketResultsTest()
    {
        // Directions outlive a window, so flips made by an earlier test would otherwise reverse
        // the first sort here.
        PlayerMarketResultsWindow::Directions() = {};
        TradeLinks kLinks;
        kLinks.systemMessage = [](const char* pcText) { Said().push_back(pcText); };
        SetTradeLinks(kLinks);
        Said().clear();
        const std::vector<uint8_t> kBytes = MarketOffers({{"Bow", 3, 500, 71, 0},
                                                    {"axe", 1, 20000, 72, 1},
                                                    {"Cloak", 2, 7, 73, 0}});
        // Three records on page index 2 with last page index 5; both are shown one higher, as
        // "Page 3 of 6".
        window.SetMarketResults(kBytes.data(), 3, 2, 5);
    }
    ~MarketResultsTest() override { SetTradeLinks(TradeLinks{}); }
    // A function-local static, because the captureless link lambda cannot reach a member of the
    // fixture.
    static std::vector<std::string>& Said()
    {
        static std::vector<std::string> kSaid;
        return kSaid;
    }

    PlayerMarketResultsWindow window{ResultsSkin(), nullptr};
};

TEST_F(MarketResultsTest, ColumnsSortAndFlipTheirDirection)
{
    EXPECT_EQ(window.PageText(), "Page 3 of 6");
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"Bow", "axe", "Cloak"}));
    // Header 10 sorts names by character code, so the capitals in "Bow" and "Cloak" come before
    // the small "axe"; a second click reverses the order.
    window.OnClick(10);
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"Bow", "Cloak", "axe"}));
    window.OnClick(10);
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"axe", "Cloak", "Bow"}));
    // Header 11 starts with the highest price: 20000, 500, 7.
    window.OnClick(11);
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"axe", "Bow", "Cloak"}));
    window.OnClick(11);
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"Cloak", "Bow", "axe"}));
    // Header 12 starts with the highest listing: 3, 2, 1.
    window.OnClick(12);
    EXPECT_EQ(ResultNames(window), (std::vector<std::string>{"Bow", "Cloak", "axe"}));
    EXPECT_EQ(window.Row(0).lot, "3");
    EXPECT_EQ(PlayerMarketResultsWindow::Directions().listing, 1);
}

TEST_F(MarketResultsTest, RowsSelectOffersAndButtonsPostTheirActions)
{
    EXPECT_EQ(window.Row(1).style, PlayerMarketResultsWindow::kStyleHighlighted);
    // Button 15 needs a selected offer; without one it gives a message and posts nothing.
    window.OnClick(15);
    EXPECT_EQ(window.selection.index, -1);
    EXPECT_EQ(Said(), std::vector<std::string>{"No item selected!"});
    // Row cells start at 100, so 102 is the third row, whose offer id is 73.
    window.OnClick(102);
    EXPECT_EQ(window.GetSelectedOffer(), 73);
    EXPECT_EQ(window.ChosenResultIndex(), 2);
    EXPECT_EQ(window.Row(2).style, PlayerMarketResultsWindow::kStyleSelected);
    // Cell 110 is a row without an offer and clears the selection; 120 lies past the twenty rows
    // and selects nothing either.
    window.OnClick(110);
    EXPECT_EQ(window.GetSelectedOffer(), -1);
    EXPECT_EQ(window.Row(7).name, "");
    window.OnClick(120);
    EXPECT_EQ(window.GetSelectedOffer(), -1);
    window.OnClick(100);
    // Buttons 13 and 14 post 4 and 3, the reverse of their order; kind and index carry the same
    // number.
    const std::pair<int32_t, int32_t> akButtons[] = {{13, 4}, {14, 3}, {15, 5}, {16, 6}};
    for (const auto& [iButton, iAction] : akButtons) {
        // Emptied before each click, so a value left by the previous button cannot satisfy the
        // check.
        window.selection = {};
        window.OnClick(iButton);
        EXPECT_EQ(window.selection.kind, iAction) << iButton;
        EXPECT_EQ(window.selection.index, iAction) << iButton;
        EXPECT_EQ(window.GetPressedButton(), iButton);
    }
}

TEST_F(MarketResultsTest, PagesKeepAtMostTwentyOffersAndClearEmptiesAll)
{
    std::vector<Offer> kMany(25, Offer{"x", 1, 1, 5, 0});
    const std::vector<uint8_t> kBytes = MarketOffers(kMany);
    window.SetMarketResults(kBytes.data(), 25, 0, 0);
    EXPECT_EQ(window.GetCount(), 20);
    EXPECT_EQ(window.PageText(), "Page 1 of 1");
    // A negative count is taken as no offers, although the buffer still holds records.
    window.SetMarketResults(kBytes.data(), -3, 0, 0);
    EXPECT_EQ(window.GetCount(), 0);
    window.SetMarketResults(kBytes.data(), 7, 1, 1);
    // Selects an offer first, so that the clear has a selection to remove.
    window.OnClick(101);
    window.ClearMarketResults();
    EXPECT_EQ(window.GetCount(), 0);
    EXPECT_EQ(window.GetSelectedOffer(), -1);
    EXPECT_EQ(window.Row(0).name, "");
    EXPECT_EQ(window.RowOffer(0), nullptr);
}

}  // namespace
