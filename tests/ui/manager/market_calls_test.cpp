/*
 * Exercises the free IFM_ calls for the market search, its results, the money selector, the
 * consignment merchant, merchant pages and house permissions. The calls are not handed a manager;
 * they act on the current interface, which the fixture creates for each test, and the tests look
 * into the target windows or the data store to see what arrived. The last test runs without an
 * interface and expects neutral results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "tests/support/game_interface.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/house_permissions_window.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/server_item_record.h"

namespace {

// Builds records whose name and icon both carry their position, so a test can tell which record
// ended up in which row. Callers pass the bytes of record 0 as the start of the whole array, which
// relies on the vector keeping its records back to back and on iCount being at least 1.
std::vector<ServerItemRecord> NamedRecords(int iCount)
{
    std::vector<ServerItemRecord> kRecords(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        // The name sits at the very start of the record's bytes. snprintf keeps within the name
        // field and ends the text with a zero.
        std::snprintf(reinterpret_cast<char*>(kRecords[static_cast<size_t>(i)].bytes), kServerItemNameBytes,
                      "item %d", i);
        kRecords[static_cast<size_t>(i)].SetField(kRecordIcon, i);
    }
    return kRecords;
}

// Owns the interface for the length of one test. Its end with the fixture is what lets a later
// test find no current interface.
class MarketCalls : public ::testing::Test {
protected:
    void SetUp() override { manager = MakeGameInterface(); }

    template <class Window>
    Window* Panel(int iIndex)
    {
        // The cast gives null both for an index without a window and for a window of another type.
        // EXPECT only records the failure and carries on, so callers must check the pointer again
        // before using it.
        auto* pkWindow = dynamic_cast<Window*>(manager->GetWindowByIndex(iIndex));
        EXPECT_NE(pkWindow, nullptr) << iIndex;
        return pkWindow;
    }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(MarketCalls, TheMoneySelectorsAmountBecomesEitherSearchPrice)
{
    auto* pkSelector = Panel<MoneySelectorWindow>(kWindowMoneySelector);
    auto* pkSearch = Panel<PlayerMarketSearchWindow>(kWindowMarketSearch);
    ASSERT_TRUE(pkSelector && pkSearch);
    // The selector is only a source: its amount reaches the query when one of the price calls
    // copies it, and that call also returns the amount. Price A is the lowest price and price B
    // the highest, with -1 standing for a price not yet set.
    pkSelector->SetValue(1234567);
    EXPECT_EQ(IFM_GetMoneySelectorValue(), 1234567);
    EXPECT_EQ(IFM_SetMarketPriceA(), 1234567);
    EXPECT_EQ(pkSearch->GetQuery().lowestPrice, 1234567);
    EXPECT_EQ(pkSearch->GetQuery().highestPrice, -1) << "the other price stays";

    pkSelector->SetValue(99);
    EXPECT_EQ(IFM_SetMarketPriceB(), 99);
    EXPECT_EQ(pkSearch->GetQuery().highestPrice, 99);
    EXPECT_EQ(pkSearch->GetQuery().lowestPrice, 1234567);

    IFM_ResetMoneySelector();
    EXPECT_EQ(IFM_GetMoneySelectorValue(), 0);
    // A reset must also ask for a redraw, or the old amount could stay on screen.
    EXPECT_TRUE(pkSelector->redraw);

    IFM_SetMoneySelectorLimits(1, 2, 3, 4);
    EXPECT_EQ(pkSelector->GetLimits()[0], 1);
    EXPECT_EQ(pkSelector->GetLimits()[3], 4);
}

TEST_F(MarketCalls, ASearchCommandActsAsAClickOnItsCell)
{
    // A row's plus and minus cells are found by adding the row number to the first cell of each
    // column.
    const int iSlotPlus = PlayerMarketSearchWindow::kFirstPlus + int{PlayerMarketSearchWindow::kRowSlot};
    const int iSlotMinus = PlayerMarketSearchWindow::kFirstMinus + int{PlayerMarketSearchWindow::kRowSlot};
    auto* pkSearch = Panel<PlayerMarketSearchWindow>(kWindowMarketSearch);
    ASSERT_NE(pkSearch, nullptr);
    ASSERT_EQ(pkSearch->GetQuery().slot, -1);
    IFM_MarketSearchCommand(iSlotPlus);
    EXPECT_EQ(pkSearch->GetQuery().slot, 0);
    IFM_MarketSearchCommand(iSlotMinus);
    // From slot 0 the first minus goes back to -1, Don't Care, and the second wraps round to 18.
    IFM_MarketSearchCommand(iSlotMinus);
    EXPECT_EQ(pkSearch->GetQuery().slot, 18) << "stepping down from Don't Care wraps to the last slot";
}

TEST_F(MarketCalls, ResultsAndConsignmentItemsAreCutToTheirWindows)
{
    auto* pkResults = Panel<PlayerMarketResultsWindow>(kWindowMarketResults);
    auto* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant);
    ASSERT_TRUE(pkResults && pkMerchant);

    // The count passed in is larger than the window holds, so it must be cut to
    // kMarketResultRecords, while the page numbers pass through unchanged.
    const std::vector<ServerItemRecord> kResults = NamedRecords(25);
    IFM_SetMarketResults(25, kResults[0].bytes, 2, 3);
    EXPECT_EQ(pkResults->GetCount(), kMarketResultRecords);
    EXPECT_EQ(pkResults->GetPage(), 2);
    EXPECT_EQ(pkResults->GetLastPage(), 3);
    // A negative count is treated as zero and empties the list.
    IFM_SetMarketResults(-4, kResults[0].bytes, 0, 0);
    EXPECT_EQ(pkResults->GetCount(), 0);

    // One record more than fits. The last kept one is "item 99" with icon 99, which makes the
    // limit 100 and drops the record numbered 100.
    const std::vector<ServerItemRecord> kItems = NamedRecords(kConsignmentItems + 1);
    IFM_SetConsignmentItems(kItems[0].bytes, kConsignmentItems + 1);
    EXPECT_EQ(pkMerchant->ItemName(0), "item 0");
    EXPECT_EQ(pkMerchant->ItemName(kConsignmentItems - 1), "item 99");
    EXPECT_EQ(pkMerchant->ItemIcon(kConsignmentItems - 1), 99);
}

TEST_F(MarketCalls, ThePlayerMerchantsValuesFlagAndMoney)
{
    auto* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant);
    ASSERT_NE(pkMerchant, nullptr);
    // These compare with the window's own getters, so the test holds whatever the starting
    // selection is.
    EXPECT_EQ(IFM_GetPlayerMerchantValueA(), pkMerchant->GetChosenSlot());
    EXPECT_EQ(IFM_GetPlayerMerchantValueB(), pkMerchant->GetTargetSlot());
    EXPECT_EQ(IFM_GetPlayerMerchantValueC(), pkMerchant->GetChosenCount());
    EXPECT_EQ(IFM_GetPlayerMerchantFlag(), 0);
    pkMerchant->SetPlayerMerchantBuyerMode(true);
    EXPECT_EQ(IFM_GetPlayerMerchantFlag(), 1);

    // The five amounts are distinct, so two swapped coins would show, and the negative one shows
    // that the label prints the number as given.
    IFM_SetPlayerMerchantMoney(1, 22, 333, 4, -5);
    const char* apcExpected[] = {"M: 1", "P: 22", "G: 333", "S: 4", "C: -5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pkMerchant->CoinLabel(i), apcExpected[i]) << i;
}

TEST_F(MarketCalls, AMerchantPageOutsideTheFiveIsRefused)
{
    StorePageLines kPage;
    std::snprintf(kPage.lines[0].text, sizeof(kPage.lines[0].text), "Bread [12c]");
    kPage.lines[0].model = 30;
    // Pages count from 0, so 4 is the last of five, and both 5 and -1 are refused. Only one line
    // was filled in, yet the list gets all kStorePageLines rows.
    EXPECT_TRUE(IFM_SetMerchantPage("Tobin", kPage, 4, 5));
    EXPECT_EQ(manager->GetDataStore()->FindList("merchant_page4")->RowCount(), kStorePageLines);
    EXPECT_FALSE(IFM_SetMerchantPage("Tobin", kPage, 5, 5));
    EXPECT_FALSE(IFM_SetMerchantPage("Tobin", kPage, -1, 5));
}

TEST_F(MarketCalls, TheListWindowsEntriesAreTheHousePermissionLevels)
{
    auto* pkPermissions = Panel<HousePermissionsWindow>(kWindowHousingLevelPermissions);
    ASSERT_NE(pkPermissions, nullptr);
    const int32_t aiValues[HousePermissionsWindow::kIncomingValues] = {1, 4, 5, 6, 7, 1, 3, 2, 1, 0, 1, 0, 0x11, 1};
    // Filling the first and the last level makes the clearing prove itself at both ends of the
    // range.
    pkPermissions->SetLevelPermissions(aiValues, 0);
    pkPermissions->SetLevelPermissions(aiValues, HousePermissionsWindow::kLevels - 1);
    IFM_ClearListWindowEntries();
    for (int iLevel = 0; iLevel < HousePermissionsWindow::kLevels; ++iLevel)
        EXPECT_EQ(pkPermissions->GetLevel(iLevel).vaults[0], 0) << iLevel;
}

TEST(MarketCallsWithoutInterface, GiveNeutralResults)
{
    // The calls below are only meaningful while no interface is current; one left over from
    // another test would make them act on it.
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    // The merchant values fall back to -1, while the flag and the money amounts fall back to 0.
    EXPECT_EQ(IFM_GetPlayerMerchantValueA(), -1);
    EXPECT_EQ(IFM_GetPlayerMerchantValueB(), -1);
    EXPECT_EQ(IFM_GetPlayerMerchantValueC(), -1);
    EXPECT_EQ(IFM_GetPlayerMerchantFlag(), 0);
    EXPECT_EQ(IFM_GetMoneySelectorValue(), 0);
    EXPECT_EQ(IFM_SetMarketPriceA(), 0);
    EXPECT_EQ(IFM_SetMarketPriceB(), 0);
    EXPECT_FALSE(IFM_SetMerchantPage("Tobin", StorePageLines{}, 0, 1));
    IFM_SetPlayerMerchantMoney(1, 2, 3, 4, 5);
    IFM_ResetMoneySelector();
    IFM_SetMoneySelectorLimits(1, 2, 3, 4);
    IFM_MarketSearchCommand(PlayerMarketSearchWindow::kSendSearch);
    // A count of 1 with a null pointer shows that the call gives up before it reads any record.
    IFM_SetMarketResults(1, nullptr, 0, 0);
    IFM_SetConsignmentItems(nullptr, 1);
    IFM_ClearListWindowEntries();
}

}  // namespace
