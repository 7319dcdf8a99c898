/*
 * Feeds trade, pet, timed-action and chooser messages through Dispatch and checks the inventory
 * table, the data store and the recorded interface calls they leave behind. Small builders lay out
 * the payload bytes, and the fixture clears the table and both recorders first, so counts and
 * last-call fields start from their defaults. References taken to the table and the recorder stay
 * live, so one reference shows the result of each later Dispatch.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "client/state/records/inventory_table.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/handlers/item_payloads.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"

namespace {

constexpr int kTradeCode = 234;
constexpr int kPetCode = 245;
constexpr int kTimedActionCode = 243;
constexpr int kChooserCode = 226;

// The 40-byte head holds the slots from byte 0 and big-endian money from byte 12. Twelve of each
// fit; a longer list would spill into the fields behind it. Unsent entries stay 0.
std::vector<std::uint8_t> TradePayload(const std::vector<int>& slots, const std::vector<int>& money, int state,
                                       const std::vector<WireItem>& items, const std::string& partner) {
    std::vector<std::uint8_t> bytes(40, 0);
    for (std::size_t i = 0; i < slots.size(); ++i) bytes[i] = static_cast<std::uint8_t>(slots[i]);
    for (std::size_t i = 0; i < money.size(); ++i) PutBig16(bytes, 12 + 2 * i, static_cast<unsigned>(money[i]));
    bytes[36] = static_cast<std::uint8_t>(items.size());
    bytes[37] = static_cast<std::uint8_t>(state);
    // The two acceptance bytes differ so that the test notices if the player's and the partner's
    // are swapped.
    bytes[38] = 1;
    bytes[39] = 2;
    for (const WireItem& item : items) {
        // One non-zero byte precedes the item record. A reader that took it for item data would
        // shift the fields after it.
        bytes.push_back(0xEE);
        const std::vector<std::uint8_t> wire = WireItemBytes(item);
        bytes.insert(bytes.end(), wire.begin(), wire.end());
    }
    bytes.push_back(static_cast<std::uint8_t>(partner.size()));
    bytes.insert(bytes.end(), partner.begin(), partner.end());
    return bytes;
}

struct PetItem {
    int slot;
    WireItem item;
};

// Unlike a trade item, a pet item is preceded by its slot number, so items can be placed anywhere
// in the pet's table.
std::vector<std::uint8_t> PetPayload(int kind, bool close, const std::vector<PetItem>& items, const std::string& name,
                                     std::uint32_t serverId = 77) {
    std::vector<std::uint8_t> bytes(16, 0);
    bytes[0] = static_cast<std::uint8_t>(kind);
    bytes[3] = close ? 1 : 0;
    bytes[4] = 5;
    bytes[5] = static_cast<std::uint8_t>(items.size());
    bytes[6] = 9;
    PutBig32(bytes, 12, serverId);
    for (const PetItem& p : items) {
        bytes.push_back(static_cast<std::uint8_t>(p.slot));
        const std::vector<std::uint8_t> wire = WireItemBytes(p.item);
        bytes.insert(bytes.end(), wire.begin(), wire.end());
    }
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// The title carries no length: it starts at byte 4 and runs to the terminating zero.
std::vector<std::uint8_t> TitlePayload(int state, const std::string& title) {
    std::vector<std::uint8_t> bytes(4, 0);
    bytes[3] = static_cast<std::uint8_t>(state);
    std::copy(title.begin(), title.end(), std::back_inserter(bytes));
    bytes.push_back(0);
    return bytes;
}

class ItemWindows : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Inventory() = InventoryTable{};
        RecordedInterfaceItemCalls() = InterfaceItemCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        // Row 7 is the default objectRow of a WireItem, so items built without a row of their own
        // resolve to model 321.
        ObjectRecordTable()[7].column[ObjectRecord::kBaseModelColumn] = 321;
    }
    void TearDown() override {
        // Row 7 goes back to its default so that model 321 does not carry over into other tests.
        ObjectRecordTable()[7] = ObjectRecord{};
        ProtocolTest::TearDown();
    }

    DetachedDataStore store_;
};

TEST_F(ItemWindows, AnOpenTradeKeepsSlotsMoneyAndPartnerItemsAndShowsThemAsInterfaceSlots) {
    WireItem gem;
    gem.name = "Gem";
    gem.count = 4;
    Dispatch(kTradeCode, TradePayload({10, 13, 21, 36, 40, 79, 80, 5}, {1, 2, 3, 4, 5, 6, 7}, 1, {gem, gem}, "Rowan"));
    const InventoryTable& table = Inventory();
    EXPECT_EQ(table.tradeSlots[2], 21);
    // Six values make up one money list, so the sixth ends the first list and the seventh opens
    // the second.
    EXPECT_EQ(table.tradeMoney[0][5], 6);
    EXPECT_EQ(table.tradeMoney[1][0], 7);
    EXPECT_STREQ(table.tradeItems[1].name, "Gem");
    EXPECT_EQ(table.tradeItems[1].count, 4);

    const InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
    // The table keeps the raw numbers, while the interface gets converted ones: 10 and 13 drop by
    // 10, 21 and 36 drop by 11, 40 and 79 stay. 80 and 5 lie outside these ranges and show as 0,
    // like the entries that were not sent.
    const std::int32_t shown[] = {0, 3, 10, 25, 40, 79, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(calls.tradeOwnSlots, shown, sizeof shown));
    const std::int32_t ownCoins[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(0, std::memcmp(calls.tradeOwnCoins, ownCoins, sizeof ownCoins)) << "the first money list is the player's";
    EXPECT_EQ(calls.tradePartnerCoins[0], 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(calls.tradePartnerRecords[0]), "Gem");
    std::int32_t icon = 0;
    // The record is raw bytes, so memcpy reads the 32-bit id without relying on alignment.
    std::memcpy(&icon, calls.tradePartnerRecords[0] + kItemId, sizeof icon);
    EXPECT_EQ(icon, 321);
    // Two gems were sent and fill rows 0 and 1, which makes row 2 the first empty one.
    std::memcpy(&icon, calls.tradePartnerRecords[2] + kItemId, sizeof icon);
    EXPECT_EQ(icon, -1) << "an empty partner row has no icon";
    EXPECT_STREQ(calls.partnerName, "Rowan");
    EXPECT_EQ(calls.playerAcceptance, 1);
    EXPECT_EQ(calls.partnerAcceptance, 2);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 13);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1);
    EXPECT_EQ(calls.dragCancels, 0) << "money offered cancels a drag only while confirming";

    // With a drag of kind 5 recorded, state 2 and money of 1 lead to a single cancel. The message
    // brings no items, so the gems from the first one must disappear as well.
    RecordedInterfaceItemCalls().dragKind = 5;
    Dispatch(kTradeCode, TradePayload({}, {1}, 2, {}, "Rowan"));
    EXPECT_EQ(calls.dragCancels, 1);
    EXPECT_STREQ(table.tradeItems[0].name, "") << "each message replaces the partner's items";

    // State 3 ends the trade and hides the same window 13 that state 1 showed.
    Dispatch(kTradeCode, TradePayload({}, {}, 3, {}, ""));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 13);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0);
}

TEST_F(ItemWindows, MalformedTradesAreRefused) {
    // A valid trade goes first to plant slot 40 and the name "Kept". The bad payloads carry no
    // slots and other names, so applying even part of one would show.
    Dispatch(kTradeCode, TradePayload({40}, {}, 1, {}, "Kept"));
    std::vector<std::uint8_t> tooMany = TradePayload({}, {}, 1, {}, "x");
    tooMany[36] = 11;
    // The length byte still says 5 while four characters remain.
    std::vector<std::uint8_t> cutName = TradePayload({}, {}, 1, {}, "Rowan");
    cutName.pop_back();
    WireItem item;
    std::vector<std::uint8_t> cutItem = TradePayload({}, {}, 1, {item}, "");
    // The head takes 40 bytes and the lead byte one more, so a cut at 50 leaves 9 of the item's 17
    // fixed bytes.
    cutItem.resize(50);
    for (const auto& payload : {tooMany, cutName, cutItem}) {
        Dispatch(kTradeCode, payload);
        EXPECT_EQ(Inventory().tradeSlots[0], 40);
        EXPECT_STREQ(RecordedInterfaceItemCalls().partnerName, "Kept");
    }
}

TEST_F(ItemWindows, PetItemsTakeTheirModelFromThePetFieldAndClosingForgetsThePet) {
    WireItem bone;
    bone.name = "Bone";
    bone.petModel = 0x0456;
    bone.flags = 1;
    bone.values[2] = 33;
    bone.values[3] = 44;  // value 4 is not kept
    // The effect block sits between the fixed head and the name, so the reader must step over it
    // by its length to find "Bone", although it keeps none of the text.
    bone.firstEffect = 3;
    bone.firstEffectText = "skipped";
    Dispatch(kPetCode, PetPayload(12, false, {{19, bone}}, "Rex"));
    const InventoryTable& table = Inventory();
    EXPECT_EQ(table.petServerId, 77);
    EXPECT_STREQ(table.petItems[19].name, "Bone");
    // The low flag bit becomes bit 16 of the model: 0x0456 with flag 1 gives 0x10456. The byte on
    // the wire is 0x09, because the effect adds 0x08, and that bit must stay out of the model.
    EXPECT_EQ(table.petItems[19].model, 0x0456 | (1 << 16));
    EXPECT_EQ(table.petItems[19].values[2], 33);
    EXPECT_EQ(table.petItems[19].values[3], 0);
    EXPECT_STREQ(table.petItems[19].firstEffectText, "");
    EXPECT_EQ(store_.Text("mini_pet_title"), "Rex");
    // The builder's 5 in byte 4 comes out as 500, while its 9 in byte 6 arrives unchanged as the
    // maximum.
    EXPECT_EQ(store_.Number(kPetProgressKey), 500);
    EXPECT_EQ(store_.Number(kPetProgressMaximumKey), 9);
    EXPECT_EQ(store_.Number(kPetKindKey), 12);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 18);

    // Slot 19 was accepted above and 20 is the first one past the end. The refresh count stays at
    // the 1 left by the first message.
    Dispatch(kPetCode, PetPayload(12, false, {{20, bone}}, "Rex"));
    EXPECT_EQ(RecordedInterfaceItemCalls().petItemRefreshes, 1) << "a slot past the pet's items refuses the message";

    // The payload still carries the default server id 77, so the -1 comes from the close byte and
    // not from the id field.
    Dispatch(kPetCode, PetPayload(0, true, {}, ""));
    EXPECT_EQ(table.petServerId, -1);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0);
}

TEST_F(ItemWindows, TimedActionsShowTheirTitleAndEndClosesTheWindow) {
    Dispatch(kTimedActionCode, TitlePayload(1, "Repairing Sword"));
    EXPECT_STREQ(RecordedInterfaceItemCalls().timedActionTitle, "Repairing Sword");
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 17);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1);
    // State 0 closes the window whatever the title; here the title is just its terminating zero.
    Dispatch(kTimedActionCode, TitlePayload(0, ""));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0);
}

TEST_F(ItemWindows, TheChooserStartsWithinItsRangesAndShowsTheValues) {
    // The payload is empty, so the client picks the starting values itself. Repeating the message
    // 50 times gives a value outside its range more chances to show up.
    for (int round = 0; round < 50; ++round) {
        Dispatch(kChooserCode, {});
        const InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
        // The limits are exclusive: 16 allows 0 to 15, and 3 allows 0 to 2.
        const int limits[] = {16, 8, 3, 10};
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(calls.chooserValues[i], 0);
            EXPECT_LT(calls.chooserValues[i], limits[i]);
        }
    }
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 15);
}

}  // namespace
