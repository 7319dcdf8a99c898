/*
 * Checks how the trade calls move a whole offer between flat arrays and the trade window. The
 * partner's side arrives as raw item records with names and icons, while the own side arrives as
 * backpack slots whose names come from an inventory callback. The tests inspect the window's offer
 * after each call, then read the own side, the accept wait and the two switches back through the
 * matching getters. A last test makes the same calls with no interface present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "tests/support/trade_interface.h"
#include "ui/manager/calls/ifm_trade_offer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_offer.h"
#include "ui/windows/trade/trade_window.h"

namespace {

// The inventory the trade window looks its own rows up in: "item <slot>"
// for backpack slots 40-49.
bool InventoryItem(int iSlot, TradeItemRecord& kItem)
{
    // Slots outside 40 to 49 are refused and the record is left untouched, so an item named here
    // proves that the lookup ran with the right slot.
    if (iSlot < 40 || iSlot > 49)
        return false;
    std::snprintf(kItem.name, sizeof(kItem.name), "item %d", iSlot);
    kItem.icon = iSlot;
    return true;
}

// Copies the name without its terminator, so the record must be zeroed beforehand for a short name
// to end properly. The icon number is copied bytewise to its offset, which needs no alignment.
void PutRecord(TradeItemRecords& akRecords, int iRow, const char* pcName, std::int32_t iIcon)
{
    std::memcpy(akRecords[iRow], pcName, strnlen(pcName, kItemNameSize));
    std::memcpy(akRecords[iRow] + kItemId, &iIcon, sizeof(iIcon));
}

class TradeOfferCalls : public TradeInterfaceTest {
protected:
    void SetUp() override
    {
        // The inventory callback goes in with the links before the interface starts, so that the
        // window can name its own rows.
        TradeLinks kLinks;
        kLinks.inventoryItem = InventoryItem;
        StartInterface(kLinks);
        trade = WindowAt<TradeWindow>(kWindowTrade);
        ASSERT_NE(trade, nullptr);
    }

    TradeWindow* trade = nullptr;
};

TEST_F(TradeOfferCalls, ThePartnerSideIsReplacedWholeAndRestartsTheAcceptWait)
{
    TradeItemRecords akRecords = {};
    PutRecord(akRecords, 0, "Copper Ring", 33);
    PutRecord(akRecords, 3, "Gem", 12);
    // A name that fills its 64 bytes has no terminator in the record.
    std::memset(akRecords[5], 'x', kItemNameSize);
    const std::int32_t aiCoins[kTradeOfferCoins] = {1, 2, 3, 4, 5};
    IFM_SetTradePartnerItems(akRecords, aiCoins);

    // This is a reference to the window's live offer, so the checks after the second call see the
    // new contents without fetching it again.
    const TradeOffer& kOffer = trade->GetOffer();
    EXPECT_STREQ(kOffer.GetPartnerItem(0).name, "Copper Ring");
    EXPECT_EQ(kOffer.GetPartnerItem(0).icon, 33);
    EXPECT_STREQ(kOffer.GetPartnerItem(1).name, "");
    EXPECT_EQ(kOffer.GetPartnerItem(1).icon, -1);
    EXPECT_STREQ(kOffer.GetPartnerItem(3).name, "Gem") << "each record keeps its position";
    EXPECT_EQ(std::strlen(kOffer.GetPartnerItem(5).name), static_cast<size_t>(kItemNameSize));
    for (int iCoin = 0; iCoin < kTradeOfferCoins; ++iCoin)
        EXPECT_EQ(kOffer.GetPartnerCoins()[iCoin], iCoin + 1) << iCoin;
    // The remaining wait shrinks as time passes, so the test accepts a range up to the full wait
    // and not one exact number.
    const int iWait = IFM_GetTradeButtonValue();
    EXPECT_GT(iWait, 0) << "a change holds the accept button off";
    EXPECT_LE(iWait, static_cast<int>(TradeOffer::kAcceptWaitMs));

    // Only row 1 is filled this time. Rows 0 and 3, filled by the first call, must come back
    // empty, which a row-by-row merge would not give.
    TradeItemRecords akFewer = {};
    PutRecord(akFewer, 1, "Bread", 7);
    const std::int32_t aiNoCoins[kTradeOfferCoins] = {};
    IFM_SetTradePartnerItems(akFewer, aiNoCoins);
    EXPECT_STREQ(kOffer.GetPartnerItem(0).name, "") << "the partner side is cleared first";
    EXPECT_STREQ(kOffer.GetPartnerItem(3).name, "");
    EXPECT_STREQ(kOffer.GetPartnerItem(1).name, "Bread");
    EXPECT_EQ(kOffer.GetPartnerCoins()[0], 0);
}

TEST_F(TradeOfferCalls, OwnSlotsFillEmptyOrLeaveTheirRowsAndReadBackAboveZero)
{
    // Both 0 and -3 mean an empty row and are stored as slot -1, while 40, 45 and 49 keep their
    // positions and get their names from the inventory.
    const std::int32_t aiSlots[kTradeOfferRows] = {40, 0, -3, 45, 0, 0, 0, 0, 0, 49};
    const std::int32_t aiCoins[kTradeOfferCoins] = {0, 1, 20, 30, 40};
    IFM_SetTradeOwnItems(aiSlots, aiCoins);

    const TradeOffer& kOffer = trade->GetOffer();
    struct Case {
        int row;
        int slot;
        const char* name;
    };
    for (const Case& c : {Case{0, 40, "item 40"}, Case{1, -1, ""}, Case{2, -1, ""}, Case{3, 45, "item 45"},
                          Case{9, 49, "item 49"}}) {
        EXPECT_EQ(kOffer.GetOwnSlot(c.row), c.slot) << c.row;
        EXPECT_STREQ(kOffer.GetOwnItem(c.row).name, c.name) << c.row;
    }

    std::int32_t aiOut[kTradeOfferRows];
    // The 7 and the 9 below mark untouched output. Rows 1 and 2 hold slot -1, so their 7 stays,
    // while row 3 is overwritten with 45.
    std::fill(std::begin(aiOut), std::end(aiOut), 7);
    std::int32_t aiOutCoins[kTradeOfferCoinFields];
    std::fill(std::begin(aiOutCoins), std::end(aiOutCoins), 9);
    IFM_GetTradeOwnItems(aiOut, aiOutCoins);
    const std::int32_t aiExpected[kTradeOfferRows] = {40, 7, 7, 45, 7, 7, 7, 7, 7, 49};
    for (int iRow = 0; iRow < kTradeOfferRows; ++iRow)
        EXPECT_EQ(aiOut[iRow], aiExpected[iRow]) << "empty rows keep the caller's value: row " << iRow;
    // Five coin values went in but six fields come out: the last one changes from 9 to 0, so it is
    // written too.
    const std::int32_t aiExpectedCoins[kTradeOfferCoinFields] = {0, 1, 20, 30, 40, 0};
    for (int i = 0; i < kTradeOfferCoinFields; ++i)
        EXPECT_EQ(aiOutCoins[i], aiExpectedCoins[i]) << i;

    // All slots are zero, so each row is emptied, including row 0, which held slot 40.
    const std::int32_t aiNone[kTradeOfferRows] = {};
    IFM_SetTradeOwnItems(aiNone, aiCoins);
    EXPECT_EQ(kOffer.GetOwnSlot(0), -1) << "the own side is cleared first";
}

TEST_F(TradeOfferCalls, TheRepairAndCombineSwitchesAreTheTwoPanelValues)
{
    // Pairs a setter and a getter with the offer member they should reach, so that swapped
    // switches would fail on the member check.
    struct Case {
        void (*set)(std::int16_t);
        int (*get)();
        std::int16_t TradeOffer::*field;
    };
    for (const Case& c : {Case{IFM_SetPanelValueA, IFM_GetPanelValueA, &TradeOffer::repair},
                          Case{IFM_SetPanelValueB, IFM_GetPanelValueB, &TradeOffer::combine}}) {
        c.set(1);
        // The flag is already down when the setter returns, so the redraw has taken place inside
        // the call.
        EXPECT_FALSE(trade->redraw) << "the window is redrawn at once";
        EXPECT_EQ(c.get(), 1);
        EXPECT_EQ(trade->GetOffer().*c.field, 1);
        c.set(0);
        EXPECT_EQ(c.get(), 0);
    }
    // The loop left both switches at 0, so a 1 in the second could only come from this call.
    IFM_SetPanelValueA(1);
    EXPECT_EQ(IFM_GetPanelValueB(), 0) << "the switches are apart";
}

TEST(TradeOfferCallsWithoutInterface, GiveNeutralResultsAndLeaveTheOutputs)
{
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    TradeItemRecords akRecords = {};
    const std::int32_t aiCoins[kTradeOfferCoins] = {1, 1, 1, 1, 1};
    const std::int32_t aiSlots[kTradeOfferRows] = {40};
    IFM_SetTradePartnerItems(akRecords, aiCoins);
    IFM_SetTradeOwnItems(aiSlots, aiCoins);
    IFM_SetPanelValueA(1);
    IFM_SetPanelValueB(1);
    EXPECT_EQ(IFM_GetPanelValueA(), 0);
    EXPECT_EQ(IFM_GetPanelValueB(), 0);
    EXPECT_EQ(IFM_GetTradeButtonValue(), 0);
    // The getter must leave these values alone when there is no interface; a caller therefore has
    // to set its own defaults.
    std::int32_t aiOut[kTradeOfferRows] = {5};
    std::int32_t aiOutCoins[kTradeOfferCoinFields] = {6};
    IFM_GetTradeOwnItems(aiOut, aiOutCoins);
    EXPECT_EQ(aiOut[0], 5);
    EXPECT_EQ(aiOutCoins[0], 6);
}

}  // namespace
