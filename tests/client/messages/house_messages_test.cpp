/*
 * Pins the byte layout of the housing messages and of the merchant search. The first test runs a
 * table of senders through CheckBuilderCases, which compares code, frame parameter and payload;
 * the second takes its frames directly to look at parts of a longer payload. Words of 16 and 32
 * bits travel high byte first, which is why many arguments have two different bytes.
 */
#include <string>
#include <vector>

#include "client/state/service_replies.h"
#include "client/messages/house_messages.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"

namespace {

using HouseMessages = ProtocolTest;

TEST_F(HouseMessages, HousingLayouts) {
    SetPlayerStat(kSessionIdStat, 0x0A0B);
    // The message puts the session id in front of these ten words, so 0x0A0B shows up at both ends
    // of the 22-byte payload.
    const std::uint16_t fields[kMsg1RecordWords] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A0B};
    std::uint8_t record[kMsg7RecordSize];
    // The head is the third argument, a zero, then the second argument high byte first; the record
    // follows.
    std::vector<std::uint8_t> msg7 = {9, 0, 0x01, 0x02};
    for (int i = 0; i < kMsg7RecordSize; ++i) {
        // Consecutive values make a swapped byte pair visible, which equal bytes would hide.
        record[i] = static_cast<std::uint8_t>(0xF0 + i);
        msg7.push_back(record[i]);
    }
    // Code 12 has one 12-byte layout for five senders: three words, then a kind from 1 to 5 in
    // byte 6. Code 14 also keeps its kind in byte 6, code 13 in byte 4. There a set flag adds 100,
    // so kind 3 becomes 103, and for kind 3 a flag of 0x100 counts as clear because its low byte
    // is 0.
    CheckBuilderCases({
        {"msg12", [] { SendMsg12(1, 2, 3, 4); }, 12, 0, {0, 1, 0, 2, 0, 3, 1, 4, 0, 0, 0, 0}},
        {"wall decoration", [] { SendWallDecoration(1, 2, 3, 0x0405, 0x0607, 8); }, 12, 0,
         {0, 1, 0, 2, 0, 3, 2, 8, 0x04, 0x05, 0x06, 0x07}},
        {"floor decoration", [] { SendFloorDecoration(1, 2, 3, 4, 5, 0); }, 12, 0, {0, 1, 0, 2, 0, 3, 3, 0, 0, 4, 0, 5}},
        {"lot item", [] { SendLotItemPlacement(0x0102, 0x2710, 7); }, 12, 0,
         {0x01, 0x02, 0x27, 0x10, 0, 7, 4, 0, 0, 0, 0, 0}},
        {"hook point item", [] { SendHookPointItem(40, 3, 2); }, 12, 0, {0, 40, 0, 3, 0, 2, 5, 0, 0, 0, 0, 0}},
        {"msg14", [] { SendMsg14(0x0102, 2, 90); }, 14, 0, {0x01, 0x02, 0, 2, 0, 90, 1, 0}},
        {"msg14 kind 2", [] { SendMsg14Kind2(1, 2, 0x0304); }, 14, 0, {0, 1, 0, 2, 0x03, 0x04, 2, 0}},
        {"msg14 kind 3", [] { SendMsg14Kind3(1, 2, 3); }, 14, 0, {0, 1, 0, 2, 0, 3, 3, 0}},
        {"msg13", [] { SendMsg13(1, 0x0203, 0); }, 13, 0, {0, 1, 0x02, 0x03, 1, 0, 0, 0}},
        {"msg13 flagged", [] { SendMsg13(1, 2, 1); }, 13, 0, {0, 1, 0, 2, 101, 0, 0, 0}},
        {"msg13 kind 2", [] { SendMsg13Kind2(1, 2, 0); }, 13, 0, {0, 1, 0, 2, 2, 0, 0, 0}},
        {"msg13 kind 3 flag only counts its low byte", [] { SendMsg13Kind3(1, 2, 0x100); }, 13, 0,
         {0, 1, 0, 2, 3, 0, 0, 0}},
        {"msg13 kind 3 flagged", [] { SendMsg13Kind3(1, 2, 5); }, 13, 0, {0, 1, 0, 2, 103, 0, 0, 0}},
        {"msg1", [&] { SendMsg1(fields); }, 1, 0,
         {0x0A, 0x0B, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0x0A, 0x0B}},
        {"msg6", [] { SendMsg6(0x0304, 1, 2); }, 6, 0, {1, 2, 0x03, 0x04}},
        {"msg7 keeps the record as stored", [&] { SendMsg7(record, 0x0102, 9); }, 7, 0, msg7},
        {"msg3", [] { SendMsg3(0x0102); }, 3, 0xFFFF, {0, 0, 0x01, 0x02}},
        {"msg5", [] { SendMsg5(0x0304); }, 5, 0xFFFF, {0, 0, 0x03, 0x04}},
        {"msg24", [] { SendMsg24(0x0102, 3, 4); }, 24, 0xFFFF, {0x01, 0x02, 3, 4}},
    });
}

TEST_F(HouseMessages, MerchantSearchCutsItsText) {
    std::int32_t filters[kMerchantSearchFilters] = {};
    filters[0] = 0x01020304;
    filters[13] = -2;
    // One text fits and one is too long: 100 characters are cut to 63, so byte 63 stays the
    // terminator in both cases.
    for (const std::string& text : {std::string("sword"), std::string(100, 'x')}) {
        SendMerchantSearch(text.c_str(), filters, 7);
        const auto frames = TakeSentFrames();
        ASSERT_EQ(frames.size(), 1u);
        const auto& p = frames[0].payload;
        ASSERT_EQ(p.size(), 124u);
        EXPECT_EQ(frames[0].code, 17);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), text.substr(0, 63));
        EXPECT_EQ(p[63], 0);
        EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 64, p.begin() + 68),
                  (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04}));
        // Filter 13 begins at 64 + 13 * 4 = 116, and -2 is FF FF FF FE in two's complement.
        EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 116, p.begin() + 120),
                  (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
        EXPECT_EQ(p[120], 7);
    }
}

}  // namespace
