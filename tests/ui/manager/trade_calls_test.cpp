/*
 * Checks the trade and merchant calls at two levels. The first fixture writes merchant pages
 * straight into a data store and reads back the list, title and page count. The second installs
 * callbacks in place of the real windows, lets the calls run through them and compares what
 * arrived in one shared record. Callbacks are installed before each of those tests and removed
 * after it, so nothing leaks into the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/data/interface_values.h"
#include "util/text_table/list_model.h"

namespace {

// snprintf cuts a long text to the field and keeps it terminated.
StoreLine Line(const char* pcText, int iModel, int iValue)
{
    StoreLine kLine;
    std::snprintf(kLine.text, sizeof(kLine.text), "%s", pcText);
    kLine.model = iModel;
    kLine.value = iValue;
    return kLine;
}

class MerchantPageValues : public ::testing::Test {
protected:
    // The values must be registered first, because the lookups by name are dereferenced without a
    // null check.
    void SetUp() override { RegisterInterfaceValues(store); }

    ListCellData Cell(int iPage, int iRow, int iColumn)
    {
        ListCellData kCell;
        const std::string kKey = "merchant_page" + std::to_string(iPage);
        EXPECT_TRUE(store.FindList(kKey)->GetCell(kCell, iRow, iColumn)) << kKey << " " << iRow;
        return kCell;
    }

    InterfaceDataStore store;
};

TEST_F(MerchantPageValues, APageFillsItsListTitleAndPageCount)
{
    StorePageLines kPage;
    // Entry 1 is left at its defaults between two filled ones, so the test sees that an empty
    // entry gives a row with icon -1 and no text, and that entry 2 does not move up.
    kPage.lines[0] = Line("Bread [12c]", 30, 0);
    kPage.lines[2] = Line("Short Sword [15s]", 7, 4);
    WriteMerchantPage(store, "Tobin the Trader", kPage, 1, 2);

    EXPECT_EQ(store.FindText("merchant_title")->text, "Tobin the Trader");
    EXPECT_FLOAT_EQ(store.FindNumber("merchant_max_pages")->value, 2.0f);
    EXPECT_EQ(store.FindList("merchant_page1")->RowCount(), kStorePageLines) << "empty entries keep their rows";
    EXPECT_EQ(Cell(1, 0, 0).iconId, 30);
    EXPECT_STREQ(Cell(1, 0, 1).text, "Bread [12c]");
    EXPECT_EQ(Cell(1, 0, 1).greyed, 0);
    EXPECT_EQ(Cell(1, 1, 0).iconId, -1);
    EXPECT_STREQ(Cell(1, 1, 1).text, "");
    // The third argument of Line decides this: 4 gives a greyed row, while the 0 of the bread
    // leaves its row normal.
    EXPECT_EQ(Cell(1, 2, 1).greyed, 1) << "an item the player cannot use shows greyed";
    EXPECT_EQ(store.FindList("merchant_page0")->RowCount(), 0) << "other pages stay as they were";
}

TEST_F(MerchantPageValues, APageOutsideTheFiveChangesNothing)
{
    StorePageLines kPage;
    kPage.lines[0] = Line("Bread [12c]", 30, 0);
    // -1 and 5 lie just outside pages 0 to 4. Such a page is refused before anything is written,
    // so even the title stays empty.
    for (int iPage : {-1, 5})
        WriteMerchantPage(store, "Tobin the Trader", kPage, iPage, 6);
    EXPECT_EQ(store.FindText("merchant_title")->text, "");
    for (int iPage = 0; iPage < 5; ++iPage)
        EXPECT_EQ(store.FindList("merchant_page" + std::to_string(iPage))->RowCount(), 0) << iPage;
}

// What the windows behind the calls received.
struct Received {
    // The numbers that a call can deliver as 0 start at -1, so a delivered player 0 differs from
    // no call at all.
    int player = -1;
    int partner = -1;
    std::string name;
    int merchantRefreshes = 0;
    int marketRows = -1;
    int selectionClears = 0;
};

// The callbacks capture nothing, so they need a record with static lifetime to write into.
Received& Seen()
{
    static Received kSeen;
    return kSeen;
}

class TradeCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record outlives each test, so it is reset before the callbacks can write to it.
        Seen() = Received{};
        TradeWindowCalls kCalls;
        kCalls.setTradeAcceptance = [](int iPlayer, int iPartner) {
            Seen().player = iPlayer;
            Seen().partner = iPartner;
        };
        kCalls.setTradePartnerName = [](const char* pcName) { Seen().name = pcName; };
        kCalls.refreshPlayerMerchant = [] { ++Seen().merchantRefreshes; };
        kCalls.setMarketRows = [](const MarketRowView*, int iCount) { Seen().marketRows = iCount; };
        kCalls.clearMerchantSelection = [] { ++Seen().selectionClears; };
        SetTradeWindowCalls(kCalls);
    }
    void TearDown() override { SetTradeWindowCalls(TradeWindowCalls{}); }
};

TEST_F(TradeCalls, TheCallsReachTheWindowsBehindThem)
{
    IFM_SetTradeAcceptance(0, 1);
    IFM_SetTradePartnerName(nullptr);
    IFM_RefreshMerchantWindow();
    // One row more than a page holds, to show that the count is limited before the window receives
    // it.
    MarketRowView akRows[kMarketPageRows + 1];
    IFM_SetMarketRows(akRows, kMarketPageRows + 1);
    IFM_ClearMerchantSelection();

    EXPECT_EQ(Seen().player, 0);
    EXPECT_EQ(Seen().partner, 1);
    EXPECT_EQ(Seen().name, "") << "no name is an empty one";
    EXPECT_EQ(Seen().merchantRefreshes, 1);
    EXPECT_EQ(Seen().marketRows, kMarketPageRows) << "a page holds twenty rows";
    EXPECT_EQ(Seen().selectionClears, 1);
}

TEST_F(TradeCalls, WithoutWindowsTheCallsOnlyRecord)
{
    SetTradeWindowCalls(TradeWindowCalls{});
    // The counter is not reset here, so the test compares it with its value before the call
    // instead of with a fixed number.
    const int iBefore = RecordedInterfaceStoreCalls().merchantSelectionClears;
    IFM_SetTradeAcceptance(1, 1);
    IFM_ClearMerchantSelection();
    EXPECT_EQ(RecordedInterfaceStoreCalls().merchantSelectionClears, iBefore + 1);
    // No callback is installed any more, so the record still has the value SetUp gave it.
    EXPECT_EQ(Seen().player, -1);
}

}  // namespace
