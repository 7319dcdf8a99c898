/*
 * Drives the trade and merchant windows through the interface's IFM_ calls and simulated drags,
 * then reads back what the windows hold. Items come from a fake inventory, the list g_kFilled
 * behind the links' inventoryItem callback, so a slot has an item exactly when it is listed. The
 * fixture fills that list and starts the interface before a test runs; the one plain test installs
 * and resets the links itself. The consignment tests send raw item records or a hand-made drag and
 * read back counts and the pending slot.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/trade_interface.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/calls/ifm_trade_offer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/items/inventory_services.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/server_item_record.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window.h"
#include "ui/windows/trade/trade_window_calls.h"

namespace {

// The drag kind the own rows accept. The next kind up, 10, serves below as the refused one.
constexpr int kInventoryDrag = 9;

// The inventory the links report: "item <slot>" with the slot as its icon
// for the slots listed.
std::vector<int> g_kFilled;

// Searches g_kFilled and writes the record just on a match, so a false return leaves kItem as the
// caller passed it. Slot 41, when listed, gives the name "item 41" and icon 41.
bool InventoryItem(int iSlot, TradeItemRecord& kItem)
{
    for (int iFilled : g_kFilled) {
        if (iFilled == iSlot) {
            std::snprintf(kItem.name, sizeof(kItem.name), "item %d", iSlot);
            kItem.icon = iSlot;
            return true;
        }
    }
    return false;
}

class TradeWindowCallsTest : public TradeInterfaceTest {
protected:
    void SetUp() override
    {
        // 151 is left out on purpose: the merchant test needs a gap between 150 and 152.
        g_kFilled = {10, 40, 41, 150, 152};
        TradeLinks kLinks;
        kLinks.inventoryItem = InventoryItem;
        StartInterface(kLinks);
        trade = WindowAt<TradeWindow>(kWindowTrade);
    }

    TradeWindow* trade = nullptr;
};

TEST_F(TradeWindowCallsTest, TheServiceFillsBothSidesTheNameAndTheMarks)
{
    ASSERT_NE(trade, nullptr);
    // Three kinds of row: 0 stands for no slot, 41 is a filled slot, and 30 is a slot the
    // inventory has nothing for.
    std::int32_t aiSlots[kTradeOfferRows] = {0, 41, 30, 0, 0, 0, 0, 0, 0, 0};
    TradeItemRecords akItems = {};
    // A partner record is raw bytes, with the name at its start and the icon number at kItemId.
    // The number is copied in with memcpy because a byte array promises no alignment for a 32-bit
    // value.
    std::snprintf(reinterpret_cast<char*>(akItems[0]), kItemNameSize, "Copper Ring");
    const std::int32_t iIcon = 33;
    std::memcpy(akItems[0] + kItemId, &iIcon, sizeof(iIcon));
    const std::int32_t aiCoins[kTradeOfferCoins] = {0, 1, 2, 3, 4};
    IFM_SetTradePartnerName("Rowan");
    // The acceptance is set before both item lists are sent, so the check further down also shows
    // that filling the lists leaves the partner's mark in place.
    IFM_SetTradeAcceptance(0, 1);
    IFM_SetTradePartnerItems(akItems, aiCoins);
    IFM_SetTradeOwnItems(aiSlots, aiCoins);

    const TradeOffer& kOffer = trade->GetOffer();
    EXPECT_STREQ(kOffer.GetPartnerName(), "Rowan");
    EXPECT_STREQ(kOffer.GetPartnerItem(0).name, "Copper Ring");
    EXPECT_EQ(kOffer.GetPartnerItem(0).icon, 33);
    EXPECT_STREQ(kOffer.GetPartnerItem(1).name, "");
    EXPECT_EQ(kOffer.GetOwnSlot(0), -1) << "slot 0 is no offer";
    EXPECT_EQ(kOffer.GetOwnSlot(1), 41) << "each slot keeps its row";
    EXPECT_STREQ(kOffer.GetOwnItem(1).name, "item 41");
    EXPECT_STREQ(kOffer.GetOwnItem(2).name, "") << "slot 30 has no item to show";
    EXPECT_EQ(kOffer.GetPartnerCoins()[4], 4);
    EXPECT_EQ(kOffer.GetOwnCoins()[1], 1);
    EXPECT_FALSE(trade->IsPlayerAccepted());
    EXPECT_TRUE(trade->IsPartnerAccepted());

    // Sending all-zero lists must replace the earlier ones rather than merge with them: row 1 goes
    // from slot 41 back to -1.
    TradeItemRecords akNone = {};
    std::int32_t aiNone[kTradeOfferRows] = {};
    const std::int32_t aiNoCoins[kTradeOfferCoins] = {};
    IFM_SetTradePartnerItems(akNone, aiNoCoins);
    IFM_SetTradeOwnItems(aiNone, aiNoCoins);
    EXPECT_STREQ(trade->GetOffer().GetPartnerItem(0).name, "") << "a withdrawn item leaves the partner's side";
    EXPECT_EQ(trade->GetOffer().GetOwnSlot(1), -1);
    trade->ClearTrade();
    EXPECT_FALSE(trade->IsPartnerAccepted()) << "a cleared trade shows no acceptance";
}

TEST_F(TradeWindowCallsTest, AnInventoryItemDroppedOnTheOwnRowsJoinsTheOffer)
{
    ASSERT_NE(trade, nullptr);
    trade->Draw();
    UILayer kLayer;
    // The first own row lies where the skin's layout puts it.
    HotRegion kOwnRow;
    // Both loop conditions test the cell id, so the scan stops on the first matching pixel and
    // kOwnRow keeps that hit; the next HitTest would overwrite it otherwise.
    for (int y = 0; y < 320 && kOwnRow.cellId != TradeWindow::kFirstOwnItemId; ++y)
        for (int x = 0; x < 390 && kOwnRow.cellId != TradeWindow::kFirstOwnItemId; ++x)
            kOwnRow = trade->HitTest(trade->originX + x, trade->originY + y);
    ASSERT_EQ(kOwnRow.cellId, TradeWindow::kFirstOwnItemId);

    trade->OnRegionClick(kOwnRow, 0, 0, kLayer, manager.get());
    EXPECT_EQ(trade->GetOffer().GetOwnSlot(0), -1) << "a click without a drag offers nothing";

    // The second argument is the drag's kind and the third its index, which is the slot that lands
    // in the offer's first row.
    manager->BeginDrag(40, kInventoryDrag, 40, 0, 0, 0);
    trade->OnRegionClick(kOwnRow, 0, 0, kLayer, manager.get());
    EXPECT_EQ(trade->GetOffer().GetOwnSlot(0), 40);
    EXPECT_STREQ(trade->GetOffer().GetOwnItem(0).name, "item 40");
    EXPECT_EQ(trade->selection.index, kTradeContentsChanged);
    EXPECT_FALSE(manager->IsDragging()) << "the dropped item leaves the pointer";

    // Resetting the index lets the last check show that the refused drop reported no change. Row 0
    // still holds slot 40, so a wrongly taken spell would show up in row 1.
    trade->selection.index = -1;
    manager->BeginDrag(1, kInventoryDrag + 1, 3, 0, 0, 0);
    trade->OnRegionClick(kOwnRow, 0, 0, kLayer, manager.get());
    EXPECT_EQ(trade->GetOffer().GetOwnSlot(1), -1) << "a spell is no trade good";
    EXPECT_EQ(trade->selection.index, -1);
}

// An interface slot is translated before the inventory is asked: 0 finds inventory slot 10 and 10
// finds 21, while 40 stays 40. Slot 41 fails here because this test's list lacks it.
TEST(TradeSlotLookup, InterfaceSlotsNameInventorySlots)
{
    g_kFilled = {10, 21, 40};
    TradeLinks kLinks;
    kLinks.inventoryItem = InventoryItem;
    SetTradeLinks(kLinks);
    struct Case {
        int slot;
        const char* name;
    };
    for (const Case& c : {Case{0, "item 10"}, Case{10, "item 21"}, Case{40, "item 40"}, Case{41, nullptr},
                          Case{30, nullptr}, Case{-1, nullptr}}) {
        // A new record for each case keeps a name from an earlier lookup from passing for this
        // one.
        TradeItemRecord kItem;
        EXPECT_EQ(LookUpTradeSlot(c.slot, kItem), c.name != nullptr) << c.slot;
        if (c.name) {
            EXPECT_STREQ(kItem.name, c.name) << c.slot;
        }
    }
    SetTradeLinks(TradeLinks{});
}

// Merchant entry n shows inventory slot 150 + n, so entry 0 is slot 150 and entry 2 is slot 152.
// Entry 1 is empty because 151 is not in the fixture's list.
TEST_F(TradeWindowCallsTest, ThePlayerMerchantShowsTheMerchantSlots)
{
    auto* pkMerchant = dynamic_cast<PlayerMerchantWindow*>(manager->GetWindowByIndex(kWindowPlayerMerchant));
    ASSERT_NE(pkMerchant, nullptr);
    IFM_RefreshMerchantWindow();
    EXPECT_EQ(pkMerchant->ItemName(0), "item 150");
    EXPECT_EQ(pkMerchant->ItemIcon(0), 150);
    EXPECT_TRUE(pkMerchant->IsEmpty(1));
    EXPECT_EQ(pkMerchant->ItemName(2), "item 152");
    EXPECT_TRUE(pkMerchant->IsEmpty(99));
}

// The count a consignment entry moves with: its record's 16-bit count, none
// for an empty record or an entry outside the list.
TEST_F(TradeWindowCallsTest, ConsignmentEntriesGiveTheirCounts)
{
    std::vector<std::uint8_t> kBytes(2 * kServerItemRecordBytes, 0);
    const std::uint16_t uiCount = 20;
    // Both records get a count of 20 at byte 96, so the second one's result of 0 can't come from a
    // missing count.
    for (std::size_t uiEntry : {0, 1})
        std::memcpy(kBytes.data() + uiEntry * kServerItemRecordBytes + 96, &uiCount, sizeof(uiCount));
    // Four 0xFF bytes make the icon -1, which marks the record as empty whatever its count says.
    std::memset(kBytes.data() + kServerItemRecordBytes + kRecordIcon, 0xFF, 4);
    IFM_SetConsignmentItems(kBytes.data(), 2);
    EXPECT_EQ(IFM_GetConsignmentItemCount(0), 20);
    EXPECT_EQ(IFM_GetConsignmentItemCount(1), 0) << "an empty record";
    for (int iOutside : {-1, 100})
        EXPECT_EQ(IFM_GetConsignmentItemCount(iOutside), 0) << iOutside;
}

TEST_F(TradeWindowCallsTest, TheItemAddedToTheConsignmentMerchantIsPendingUntilItArrives)
{
    auto* pkMerchant = dynamic_cast<PlayerMerchantWindow*>(manager->GetWindowByIndex(kWindowPlayerMerchant));
    ASSERT_NE(pkMerchant, nullptr);
    EXPECT_EQ(PendingConsignmentSlot(), -1);
    // The drag is described by hand, so the manager needs no real drag in progress.
    MerchantDrag kDrag;
    kDrag.active = true;
    kDrag.sourceWindow = PlayerMerchantWindow::kBackpackWindow;
    kDrag.slot = 45;
    pkMerchant->OnClick(PlayerMerchantWindow::kFirstIcon, 100, 100, kDrag);
    EXPECT_EQ(PendingConsignmentSlot(), 45) << "its price is asked for";
    // The pending slot is read without naming a window, so clearing it also leaves -1 behind for a
    // later test.
    ClearConsignmentHighlight();
    EXPECT_EQ(PendingConsignmentSlot(), -1);
}

}  // namespace
