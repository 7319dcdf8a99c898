/*
 * Pins the layouts of the item, trade and store messages. Rows name a sender call and the frame it
 * must produce, and Zeros pads the payloads that end in a run of zero bytes. Some results depend
 * on state set first: the session id leads two of the messages, and the siege store header decides
 * which message a purchase becomes.
 */
#include <vector>

#include "client/state/service_replies.h"
#include "client/state/records/store_tables.h"
#include "client/messages/item_messages.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"

namespace {

using ItemMessages = ProtocolTest;

// Resizing fills up with zeros, and would cut a head longer than the wanted length.
std::vector<std::uint8_t> Zeros(int length, std::vector<std::uint8_t> head) {
    head.resize(static_cast<std::size_t>(length));
    return head;
}

TEST_F(ItemMessages, InventoryAndInteractionLayouts) {
    SetPlayerStat(kSessionIdStat, 0x0A0B);
    // Argument order and byte order differ in places: code 130 sends its first argument in byte 6,
    // after the three words, and code 228 puts the word 0x0607 before the 5. For code 124, kind 1
    // adds 100 to the value, so 7 goes out as 107.
    CheckBuilderCases({
        {"move item", [] { SendMoveItem(0x0102, 0x0304, 0x0506); }, 221, 0,
         {0x0A, 0x0B, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
        {"msg26", [] { SendMsg26(7, 0x01020304); }, 26, 0, {7, 0, 0, 0, 0x01, 0x02, 0x03, 0x04}},
        {"msg28", [] { SendMsg28(); }, 28, 0, {0, 0, 0, 0}},
        {"msg29", [] { SendMsg29(); }, 29, 0, {0, 0, 0, 0}},
        {"msg111", [] { SendMsg111(1, 2, 3, 4); }, 111, 0, {0, 1, 0, 2, 0, 3, 0, 4}},
        {"msg124 values", [] { SendMsg124Values(2, 3, 5); }, 124, 0,
         Zeros(12, {0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x01, 0x02, 0x05})},
        {"msg124 kind 1", [] { SendMsg124(7, 1); }, 124, 0, Zeros(12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 107})},
        {"msg124 kind 0", [] { SendMsg124(7, 0); }, 124, 0, Zeros(12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7})},
        {"msg130", [] { SendMsg130(9, 0x0102, 0x0304, 0x0506, 0x0B); }, 130, 0xFFFF,
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 9, 0x0B}},
        {"msg130 short", [] { SendMsg130Short(4); }, 130, 0xFFFF, {0, 0, 0, 0, 0, 0, 25, 4}},
        {"msg79", [] { SendMsg79(1, 2, 3, 4); }, 79, 0xFFFF, {0, 1, 0, 2, 0, 3, 0, 4}},
        {"msg128", [] { SendMsg128(0x0304); }, 128, 0, {0x0A, 0x0B, 0, 0, 0x03, 0x04, 0, 0}},
        {"msg228", [] { SendMsg228(0x01020304, 5, 0x0607, 8, 9); }, 228, 0,
         Zeros(16, {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 5, 8, 9})},
        {"msg153 without a proxy zone", [] { SendMsg153(123000456, 1); }, 153, 0xFFFF,
         {0x07, 0x54, 0xD6, 0x88, 1, 0, 0, 0}},
        {"msg11", [] { SendMsg11(0x01020304, 6); }, 11, 0xFFFF, {0x01, 0x02, 0x03, 0x04, 6, 0, 0, 0}},
    });
    // Sending code 111 also remembers its second argument, here the 2 from the table above.
    EXPECT_EQ(LastMsg111Value, 2);
}

TEST_F(ItemMessages, TradeSteps) {
    // Counts travel as one byte each: -5 becomes 0, while 300 keeps its low byte, 300 - 256 =
    // 0x2C. Items travel as words, so 0x10203 is sent as 0x0203 and -1 as 0xFFFF.
    const std::int32_t counts[kTradeCounts] = {1, 0, -5, 300, 0, 0, 0, 0, 0, 255};
    const std::int32_t items[kTradeItems] = {0x10203, 0x0405, 0, 0, 0, -1};
    CheckBuilderCases({
        {"update", [&] { SendTradeUpdate(counts, items, 7, 8); }, 235, 0,
         {1, 7, 8, 0, 1, 0, 0, 0x2C, 0, 0, 0, 0, 0, 255, 0, 0,
          0x02, 0x03, 0x04, 0x05, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        {"accept", [] { SendTradeAccept(); }, 235, 0, Zeros(28, {2})},
        {"cancel", [] { SendTradeCancel(); }, 235, 0, Zeros(28, {})},
    });
}

TEST_F(ItemMessages, SiegeStorePurchaseFollowsTheStoreShownLast) {
    struct Case {
        const char* name;
        SiegeStoreHeader store;
        int code;
        std::vector<std::uint8_t> payload;
    };
    // A middle header value of 255 turns the purchase into code 228, which leaves out the third
    // header value. In both forms the 30 goes out as a word, 0x001E, before the single byte 5.
    const std::vector<Case> cases = {
        {"store of code 99", {0x0102, 7, 0x0304}, 100, Zeros(12, {0x01, 0x02, 0, 7, 0x03, 0x04, 0x00, 0x1E, 5})},
        {"store of code 229", {0x0102, 255, 0x0304}, 228, Zeros(16, {0, 0, 0x01, 0x02, 0x00, 0x1E, 5})},
    };
    for (const Case& c : cases) {
        Stores().siegeHeader = c.store;
        CheckBuilderCases({{c.name, [] { SendMsg100(5, 30); }, c.code, 0, c.payload}});
    }
    Stores().siegeHeader = SiegeStoreHeader{};
}

}  // namespace
