/*
 * Exercises ConsignmentView on the real merchant, money selector and market windows of a started
 * interface. The fixture sets up TradeLinks whose functions write each outgoing request into
 * g_kConsignmentSent as a line of text. One test checks that the view's getters and setters reach
 * the state of those windows, the other that the merchant and market commands, run through the
 * view, send the right requests in the right order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/trade_interface.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/consignment_view.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/server_item_record.h"
#include "ui/windows/trade/trade_links.h"

namespace {

// Filled by the link functions and shared by the tests, so it has to be emptied before each one.
std::vector<std::string> g_kConsignmentSent;

// Records named "item<n>" with the given icons (-1 empty).
std::vector<uint8_t> Records(const std::vector<int32_t>& kIcons)
{
    // One flat buffer with the records end to end, as the windows' setters take it. The caller
    // keeps it alive while passing its data pointer.
    std::vector<uint8_t> kBytes(kIcons.size() * kServerItemRecordBytes);
    for (size_t i = 0; i < kIcons.size(); ++i) {
        ServerItemRecord kRecord;
        std::snprintf(reinterpret_cast<char*>(kRecord.bytes), kServerItemNameBytes, "item%zu", i);
        kRecord.SetField(kRecordIcon, kIcons[i]);
        // Offer ids start at 70, so an id cannot be mistaken for a row number.
        kRecord.SetField(kRecordOfferId, static_cast<int32_t>(70 + i));
        std::memcpy(kBytes.data() + i * kServerItemRecordBytes, kRecord.bytes, kServerItemRecordBytes);
    }
    return kBytes;
}

// The view reads and changes the interface's own consignment merchant,
// money selector and market windows through the flat calls.
class ConsignmentViewTest : public TradeInterfaceTest {
protected:
    void SetUp() override
    {
        g_kConsignmentSent.clear();
        TradeLinks kLinks;
        kLinks.sendMoveItem = [](int iFrom, int iTo, int iCount) {
            g_kConsignmentSent.push_back("move " + std::to_string(iFrom) + " " + std::to_string(iTo) + " " +
                              std::to_string(iCount));
        };
        kLinks.sendPrice = [](int iSlot, int32_t iPrice) {
            g_kConsignmentSent.push_back("price " + std::to_string(iSlot) + " " + std::to_string(iPrice));
        };
        // Only the text and the page are logged; the fourteen search values are left out of the
        // comparison.
        kLinks.sendMarketSearch = [](const int32_t(&)[14], const char* pcText, int iPage) {
            g_kConsignmentSent.push_back(std::string("search ") + pcText + " " + std::to_string(iPage));
        };
        StartInterface(kLinks);
        // The windows can be looked up only once StartInterface has run. The tests assert the
        // pointers before using them.
        merchant = WindowAt<PlayerMerchantWindow>(kWindowPlayerMerchant);
        selector = WindowAt<MoneySelectorWindow>(kWindowMoneySelector);
        search = WindowAt<PlayerMarketSearchWindow>(kWindowMarketSearch);
        results = WindowAt<PlayerMarketResultsWindow>(kWindowMarketResults);
    }

    PlayerMerchantWindow* merchant = nullptr;
    MoneySelectorWindow* selector = nullptr;
    PlayerMarketSearchWindow* search = nullptr;
    PlayerMarketResultsWindow* results = nullptr;
    // Constructed with the fixture, before SetUp starts the interface, so it has to find the
    // windows when it is called and not when it is built.
    ConsignmentView view;
};

TEST_F(ConsignmentViewTest, TheViewReadsAndChangesTheInterfacesWindows)
{
    ASSERT_TRUE(merchant && selector && search && results);
    const std::vector<uint8_t> kItems = Records(std::vector<int32_t>(5, 2));
    merchant->SetPlayerMerchantItems(kItems.data(), 5);
    // Control 5003 is row 3, which becomes the target, while the drag supplies the chosen slot 47
    // and the count 3.
    merchant->OnClick(5003, 0, 0, MerchantDrag{true, PlayerMerchantWindow::kBackpackWindow, 47, 3});
    EXPECT_EQ(view.ChosenSlot(), 47);
    EXPECT_EQ(view.TargetSlot(), 3);
    EXPECT_EQ(view.ChosenCount(), 3);
    selector->SetValue(1234);
    EXPECT_EQ(view.MoneySelectorValue(), 1234);
    view.StoreMerchantValue(1, 99);
    EXPECT_EQ(merchant->GetStoredValue(1), 99);
    EXPECT_EQ(view.FirstFreeInventoryPlace(), -1);

    // Nothing is chosen until a result is clicked; control 101 then picks result 1, the second of
    // the three.
    EXPECT_EQ(view.ChosenResult(), -1);
    const std::vector<uint8_t> kOffers = Records({10, 10, 10});
    results->SetMarketResults(kOffers.data(), 3, 0, 0);
    results->OnClick(101);
    EXPECT_EQ(view.ChosenResult(), 1);

    view.SetSearchPage(3);
    EXPECT_EQ(search->SearchState().page, 3) << "the page is the search window's";
    EXPECT_EQ(view.SearchPage(), 3);

    merchant->selection.index = 5;
    view.ClearSelection(kWindowKindConsignment);
    EXPECT_EQ(merchant->selection.index, -1);
    // ShowWindow takes the window's index, while HideWindow and IFM_IsWindowShown take its kind.
    // The two constants name the same window but are not interchangeable.
    manager->ShowWindow(kWindowMoneySelector, true);
    view.HideWindow(kWindowKindMoneySelector);
    EXPECT_FALSE(IFM_IsWindowShown(kWindowKindMoneySelector));
}

TEST_F(ConsignmentViewTest, CommandsActOnTheInterfacesWindows)
{
    ASSERT_TRUE(merchant && selector && search);
    // The icon -1 leaves row 1 empty, so there is room for the dragged item.
    const std::vector<uint8_t> kItems = Records({2, -1, 2});
    merchant->SetPlayerMerchantItems(kItems.data(), 3);
    // An item dragged from the backpack onto the empty row 1, priced at 500.
    merchant->OnClick(5001, 0, 0, MerchantDrag{true, PlayerMerchantWindow::kBackpackWindow, 45, 2});
    selector->SetValue(500);
    // Shown first so that the later check proves the command hid it.
    manager->ShowWindow(kWindowMoneySelector, true);
    EXPECT_TRUE(HandleMerchantCommand(1, view));
    // The move comes before the price. Row 1 is sent as slot 151 in the move, 150 higher, but as
    // plain 1 in the price request.
    EXPECT_EQ(g_kConsignmentSent, (std::vector<std::string>{"move 45 151 2", "price 1 500"}));
    EXPECT_FALSE(IFM_IsWindowShown(kWindowKindMoneySelector));

    g_kConsignmentSent.clear();
    search->SearchState().text = "sword";
    search->SearchState().page = 2;
    // Command 3 steps back and searches page 1, then command 4 steps forward to page 2. Each
    // changes the stored page, which is why it ends at 2 again.
    EXPECT_TRUE(HandleMarketSearchCommand(3, view));
    EXPECT_TRUE(HandleMarketSearchCommand(4, view));
    EXPECT_EQ(g_kConsignmentSent, (std::vector<std::string>{"search sword 1", "search sword 2"}));
    EXPECT_EQ(search->SearchState().page, 2);
}

}  // namespace
