/*
 * Checks the coin arithmetic, the rows and accept delay of a trade offer, and what the trade
 * buttons say and send. The money and row tests call the code directly with clock values of their
 * own choosing. The TradeRules fixture starts an interface whose links write into g_kSent, so a
 * button press can be compared with the lines it caused, in order. Flags and change times live in
 * the trade window's offer, which the fixture reaches through its trade member.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/trade_interface.h"
#include "ui/manager/calls/ifm_trade_offer.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/money.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_offer.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window.h"
#include "util/time/clock.h"

namespace {

// What the links were asked to do, in order.
std::vector<std::string> g_kSent;

// Reads iCount values from pi, so the array must hold at least that many; a count of zero gives an
// empty string.
std::string Join(const int32_t* pi, int iCount)
{
    std::string k;
    for (int i = 0; i < iCount; ++i)
        k.append(i ? "," : "").append(std::to_string(pi[i]));
    return k;
}

// The rules read and switch the trade through the interface's trade calls,
// here over the game's own trade window.
class TradeRules : public TradeInterfaceTest {
protected:
    void SetUp() override
    {
        g_kSent.clear();
        TradeLinks kLinks;
        kLinks.systemMessage = [](const char* pc) { g_kSent.push_back(std::string("say ") + pc); };
        kLinks.sendTradeAccept = [] { g_kSent.push_back("accept"); };
        kLinks.sendTradeCancel = [] { g_kSent.push_back("cancel"); };
        // The update takes six coins while the tests set five, so the expected lines end with an
        // extra 0.
        kLinks.sendTradeUpdate = [](const int32_t(&aiSlots)[10], const int32_t(&aiCoins)[6], int iRepair,
                                    int iCombine) {
            g_kSent.push_back("update " + Join(aiSlots, 10) + " / " + Join(aiCoins, 6) + " / " +
                              std::to_string(iRepair) + std::to_string(iCombine));
        };
        // The links are filled in first, because this call hands them to the interface it starts.
        StartInterface(kLinks);
        trade = WindowAt<TradeWindow>(kWindowTrade);
    }

    // The trade window's last change, the milliseconds ago on its clock.
    void ChangedAgo(uint32_t uiMs) { trade->GetOffer().NoteChange(static_cast<uint32_t>(GetTime() / 10) - uiMs); }

    TradeWindow* trade = nullptr;
};

// The lookup handed to AddOwnOffer. It accepts slots from 40 up; a lower slot has its record
// written too, so the return value decides whether there is an item.
bool BackpackName(int iSlot, TradeItemRecord& kRecord)
{
    std::snprintf(kRecord.name, sizeof(kRecord.name), "item %d", iSlot);
    kRecord.icon = iSlot;
    return iSlot >= 40;
}

TEST(Money, SumsAreHeldToTheWindowRange)
{
    struct Case {
        int32_t value;
        int64_t change;
        int32_t result;
    };
    // Sums are held between 0 and 2147483647: 2147483000 + 1000 would be 353 too high and stops at
    // the top. The change is 64 bits wide, so large coin amounts can be passed without overflowing
    // first.
    const Case akCases[] = {
        {0, -1, 0},
        {2147483000, 1000, 2147483647},
        {5, -3, 2},
        {2147483647, 100000000, 2147483647},
        {100, -kCopperPerMithril, 0},
        {0, 10 * kCopperPerPlatinum, 100000000},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(AddMoney(c.value, c.change), c.result) << c.value << " + " << c.change;
    // 12 platinum are 120000000 copper, 345 gold 3450000 and 67 silver 6700, which leaves 89.
    const MoneyParts kParts = SplitMoney(123456789);
    EXPECT_EQ(kParts.platinum, 12);
    EXPECT_EQ(kParts.gold, 345);
    EXPECT_EQ(kParts.silver, 67);
    EXPECT_EQ(kParts.copper, 89);
}

TEST(Money, DroppedCoinsCarryToTheNextCoin)
{
    struct Case {
        int code;
        int32_t amount;
        const char* coins;  // mithril, platinum, gold, silver, copper
    };
    // Codes 500 to 504 name the coins from mithril down to copper. Copper and silver carry at 100
    // and gold and platinum at 1000, so 250 copper become 2 silver and 50 copper. Mithril has no
    // higher coin and keeps the whole amount, and an amount of 0 is still accepted.
    const Case akCases[] = {
        {504, 250, "0,0,0,2,50"},  {503, 250, "0,0,2,50,0"},   {502, 1000, "0,1,0,0,0"},
        {502, 999, "0,0,999,0,0"}, {501, 1000, "1,0,0,0,0"},   {501, 7, "0,7,0,0,0"},
        {500, 3, "3,0,0,0,0"},     {504, 0, "0,0,0,0,0"},      {500, 2147483647, "2147483647,0,0,0,0"},
    };
    for (const Case& c : akCases) {
        int32_t aiCoins[kTradeCoins] = {};
        EXPECT_TRUE(AddDroppedCoins(aiCoins, c.code, c.amount));
        EXPECT_EQ(Join(aiCoins, kTradeCoins), c.coins) << c.code << " " << c.amount;
    }
    int32_t aiFull[kTradeCoins] = {2147483647, 0, 0, 0, 0};
    // A full coin stays at its maximum instead of wrapping to a negative number.
    AddDroppedCoins(aiFull, 500, 5);
    EXPECT_EQ(aiFull[0], 2147483647);
    EXPECT_FALSE(AddDroppedCoins(aiFull, 505, 1));
    EXPECT_FALSE(AddDroppedCoins(aiFull, 45, 1));
}

TEST(TradeOfferRows, DropsFillCompactAndStopAtTen)
{
    TradeOffer kOffer;
    EXPECT_TRUE(kOffer.AddOwnOffer(41, 0, BackpackName, 0));
    EXPECT_FALSE(kOffer.AddOwnOffer(41, 0, BackpackName, 0)) << "the same slot twice keeps one row";
    EXPECT_TRUE(kOffer.AddOwnOffer(42, 0, BackpackName, 0));
    // A slot outside the offerable ranges fills no record and is compacted away.
    EXPECT_TRUE(kOffer.AddOwnOffer(35, 0, BackpackName, 0));
    // The call for slot 35 returned true although no row was left of it, so true does not promise
    // a new row.
    EXPECT_EQ(kOffer.GetOwnSlot(2), -1);
    // The later row moves up together with its record, which the slot and the name below both
    // confirm.
    kOffer.RemoveOwnItem(0, 0);
    EXPECT_EQ(kOffer.GetOwnSlot(0), 42);
    EXPECT_STREQ(kOffer.GetOwnItem(0).name, "item 42");
    // Nine slots, 50 to 58, join slot 42 and fill the ten rows, which puts 58 in row 9.
    for (int iSlot = 50; iSlot < 59; ++iSlot)
        EXPECT_TRUE(kOffer.AddOwnOffer(iSlot, 0, BackpackName, 0));
    EXPECT_FALSE(kOffer.AddOwnOffer(70, 0, BackpackName, 0)) << "an eleventh item is not added";
    EXPECT_EQ(kOffer.GetOwnSlot(9), 58);
    kOffer.ClearTrade(0);
    EXPECT_EQ(kOffer.GetOwnSlot(0), -1);
}

TEST(TradeOfferRows, PartnerRecordsAreTakenWithTheirNamesBounded)
{
    std::vector<uint8_t> kRecords(TradeOffer::kServerRecordSize * TradeOffer::kRows, 0);
    std::memset(kRecords.data(), 'A', 100);  // fills the name field and beyond
    const int32_t iIcon = 321;
    // Written after the fill, so the icon is valid while the 64 name bytes before it have no
    // terminator.
    std::memcpy(kRecords.data() + 64, &iIcon, 4);
    std::memcpy(kRecords.data() + 2 * TradeOffer::kServerRecordSize, "Sword", 5);
    TradeOffer kOffer;
    kOffer.SetPartnerItems(kRecords.data(), kRecords.size(), 100);
    EXPECT_EQ(std::strlen(kOffer.GetPartnerItem(0).name), 64u);
    EXPECT_EQ(kOffer.GetPartnerItem(0).icon, 321);
    EXPECT_STREQ(kOffer.GetPartnerItem(1).name, "");
    EXPECT_STREQ(kOffer.GetPartnerItem(2).name, "Sword");
    // A short message fills only the records it holds.
    TradeOffer kShort;
    // One whole record and 10 bytes of the next: the fragment must not be read as a record.
    kShort.SetPartnerItems(kRecords.data(), TradeOffer::kServerRecordSize + 10, 0);
    EXPECT_EQ(kShort.GetPartnerItem(0).icon, 321);
    EXPECT_STREQ(kShort.GetPartnerItem(2).name, "");
    const std::string kLong(200, 'n');
    kOffer.SetPartnerName(kLong.c_str());
    EXPECT_EQ(std::strlen(kOffer.GetPartnerName()), 64u);
}

TEST_F(TradeRules, ButtonsSayAndSendByTheTable)
{
    ASSERT_NE(trade, nullptr);
    struct Case {
        int button;
        uint32_t changedAgo;
        std::vector<std::string> sent;
    };
    // A part of a second counts as a whole one: 500 ms after a change 2500 remain and read as 3
    // seconds, and after 2500 ms the remaining 500 read as 1. At exactly 3000 the wait is over and
    // the blocked button gives its other answer.
    const Case akCases[] = {
        {kTradeButtonAccept, 5000, {"say You accept the trade.", "accept"}},
        {kTradeButtonAcceptBlocked, 500, {"say You must wait 3 seconds to accept."}},
        {kTradeButtonAcceptBlocked, 2500, {"say You must wait 1 seconds to accept."}},
        {kTradeButtonAcceptBlocked, 3000, {"say You cannot trade yet!"}},
        {kTradeButtonCancel, 0, {"say You cancel your trade.", "cancel"}},
        {kTradeButtonClose, 0, {"say You cancel your trade.", "cancel"}},
        {kTradeContentsChanged, 0, {"say You adjust your trade.", "update 41,0,0,0,0,0,0,0,0,0 / 0,0,0,2,50,0 / 00"}},
        {kTradeItemNotInBackpack, 0, {"say You can only trade items in your backpack."}},
        {1010, 0, {}},
    };
    // A slot of -1 (an emptied row) goes out as 0.
    const int32_t aiSlots[kTradeOfferRows] = {41, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    const int32_t aiCoins[kTradeOfferCoins] = {0, 0, 0, 2, 50};
    for (const Case& c : akCases) {
        g_kSent.clear();
        IFM_SetTradeOwnItems(aiSlots, aiCoins);
        // Comes after the items are set, so the change time is the row's own whatever setting them
        // did to it.
        ChangedAgo(c.changedAgo);
        // A number outside the table returns false and must neither say nor send anything.
        EXPECT_EQ(ApplyTradeButton(c.button), c.button != 1010);
        EXPECT_EQ(g_kSent, c.sent) << c.button;
    }
}

TEST_F(TradeRules, SwitchesFlipInTheWindowAndTheUpdateCarriesTheNewFlags)
{
    ASSERT_NE(trade, nullptr);
    ApplyTradeButton(kTradeButtonRepair);
    EXPECT_EQ(trade->GetOffer().repair, 1);
    // The second press undoes the first, so the combine press starts from a plain trade.
    ApplyTradeButton(kTradeButtonRepair);
    ApplyTradeButton(kTradeButtonCombine);
    EXPECT_EQ(trade->GetOffer().repair, 0);
    EXPECT_EQ(trade->GetOffer().combine, 1);
    // The last two digits are repair and combine as they stand after the switch, while the
    // sentence names the mode being left.
    const std::vector<std::string> kExpected = {
        "say You try to switch the trade to a repair.",
        "update 0,0,0,0,0,0,0,0,0,0 / 0,0,0,0,0,0 / 10",
        "say You try to switch the repair to a trade.",
        "update 0,0,0,0,0,0,0,0,0,0 / 0,0,0,0,0,0 / 00",
        "say You try to switch the trade to a combine.",
        "update 0,0,0,0,0,0,0,0,0,0 / 0,0,0,0,0,0 / 01",
    };
    EXPECT_EQ(g_kSent, kExpected);
}

TEST_F(TradeRules, EveryChangeRestartsTheAcceptTimer)
{
    TradeOffer kOffer;
    // An offer that has never changed has nothing to wait for.
    EXPECT_EQ(kOffer.AcceptDelay(0), 0u);
    kOffer.acceptState = 1;
    kOffer.AddOwnOffer(503, 0, BackpackName, 10000);
    EXPECT_EQ(kOffer.acceptState, 0) << "a drop of no coins still counts as a change";
    // 500 ms have passed since the drop at 10000, leaving 2500 of the 3000.
    EXPECT_EQ(kOffer.AcceptDelay(10500), 2500u);
    std::vector<uint8_t> kRecords(TradeOffer::kServerRecordSize * TradeOffer::kRows, 0);
    kOffer.SetPartnerItems(kRecords.data(), kRecords.size(), 12000);
    EXPECT_EQ(kOffer.AcceptDelay(12100), 2900u);
    EXPECT_EQ(kOffer.AcceptDelay(15000), 0u);
    // The clock wrapping round does not make the wait endless.
    kOffer.NoteChange(0xFFFFFF00u);
    // From 0xFFFFFF00 to 0x100 is 0x200, or 512 ms, across the wrap, so 2488 remain.
    EXPECT_EQ(kOffer.AcceptDelay(0x100u), 3000u - 0x200u);
}

}  // namespace
