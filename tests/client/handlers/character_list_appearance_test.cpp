/*
 * Checks how the handler of message 253 carries appearance from a character list into
 * CharacterSlots, and when it sends the list back. Each test builds a zeroed payload with List,
 * may patch single entry bytes through Entry, passes it to Dispatch and then reads the slot
 * records, the slot status or the frames that went out. The slot table and the realm are global
 * state, so the fixture sets them before a test and resets them after it.
 */
#include <cstring>
#include <vector>

#include "client/state/service_replies.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

constexpr int kHeader = 24;
constexpr int kEntrySize = 184;

class CharacterListAppearance : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ClearCharacterSlots();
        // Realm 1 puts the first entry into slot 0; the slot numbers in the tests rely on that.
        Replies().login.realmAssignment = 1;
    }
    void TearDown() override {
        ClearCharacterSlots();
        Replies().login.realmAssignment = 0;
        ProtocolTest::TearDown();
    }
    // A list whose first entries are named characters of race 3 with a model
    // (unless model is 0) and no appearance to derive.
    static std::vector<std::uint8_t> List(std::initializer_list<const char*> names, unsigned model = 0x234) {
        std::vector<std::uint8_t> payload(kHeader + 10 * kEntrySize);
        int i = 0;
        for (const char* name : names) {
            std::uint8_t* entry = Entry(payload, i++);
            // The payload starts zeroed, so the byte after the copied name already ends the
            // string.
            std::memcpy(entry, name, std::strlen(name));
            entry[33] = 0x02;
            entry[123] = 3;
            // The model goes in low byte first: 0x234 becomes 0x34 at byte 124 and 0x02 at byte
            // 125.
            entry[124] = static_cast<std::uint8_t>(model);
            entry[125] = static_cast<std::uint8_t>(model >> 8);
        }
        return payload;
    }
    static std::uint8_t* Entry(std::vector<std::uint8_t>& payload, int i) {
        return payload.data() + kHeader + i * kEntrySize;
    }
};

// Bytes 25, 26, 27, 29 and 30 each hold two signed four-bit values, low half first, so 0xF8 gives
// -8 and then -1. Bytes 28, 31 and 32 are the three colours. The high half of byte 34 is the size
// code: 0 becomes 4, 1 becomes 0 and 4 becomes 3, while 0x4F shows that the low half has no
// effect.
TEST_F(CharacterListAppearance, ValuesAreSignedNibblesWithTheSizeMappingAndTheColourReset) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes25To34;
        std::vector<int> appearance;
        std::vector<int> colours;
        int size;
    };
    const std::vector<Case> cases = {
        {"signed nibbles, low first", {0x21, 0xF8, 0x7E, 3, 0x00, 0x90, 8, 0, 0x02, 0x00},
         {1, 2, -8, -1, -2, 7, 0, 0, 0, -7}, {3, 8, 0}, 4},
        {"size code 1 is size 0", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0},
        {"size code 4 is size 3", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x4F}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 3},
        {"size code 5 stays", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x50}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 5},
        {"negative size code stays", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0xD0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, -3},
        {"one colour above 8 resets all three", {0, 0, 0, 5, 0, 0, 9, 7, 0x02, 0x00},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> payload = List({"Hero"});
        // Byte 24 is the flag that lets the appearance be read. The copy below starts right behind
        // it and also rewrites byte 33 with the 0x02 that List had put there.
        Entry(payload, 0)[24] = 1;
        std::memcpy(Entry(payload, 0) + 25, c.bytes25To34.data(), c.bytes25To34.size());
        Dispatch(253, payload);
        const CharacterSlotRecord& hero = CharacterSlots[0];
        EXPECT_EQ(hero.appearanceSet, 1);
        EXPECT_EQ(std::vector<int>(hero.appearance, hero.appearance + kSlotAppearanceValues), c.appearance);
        EXPECT_EQ(std::vector<int>(hero.colours, hero.colours + kColourValues), c.colours);
        EXPECT_EQ(hero.size, c.size);
    }
}

// Byte 24 stays 0 here, so the 0x33 bytes must not be decoded; otherwise appearance[3] would turn
// from -2 into 3.
TEST_F(CharacterListAppearance, WithoutTheFlagTheAppearanceIsKept) {
    CharacterSlots[0].appearance[3] = -2;
    CharacterSlots[0].size = 6;
    std::vector<std::uint8_t> payload = List({"Hero"});
    std::memset(Entry(payload, 0) + 25, 0x33, 8);
    Dispatch(253, payload);
    EXPECT_EQ(CharacterSlots[0].appearanceSet, 0);
    EXPECT_EQ(CharacterSlots[0].appearance[3], -2);
    EXPECT_EQ(CharacterSlots[0].size, 6);
}

// Emptying a slot only drops its status from 2 to 0. The old name stays readable, so the status
// and not the name tells whether a slot is filled.
TEST_F(CharacterListAppearance, AnEmptyNameEmptiesAFilledSlotAndKeepsItsRecord) {
    Dispatch(253, List({"Hero", "Second"}));
    ASSERT_EQ(Client().choice.slots[1].status, 2);
    Dispatch(253, List({"Hero"}));
    EXPECT_EQ(Client().choice.slots[0].status, 2);
    EXPECT_EQ(Client().choice.slots[1].status, 0);
    EXPECT_STREQ(CharacterSlots[1].name, "Second");
}

TEST_F(CharacterListAppearance, FieldsTheListDoesNotCarryAreKept) {
    CharacterSlots[0].statBytes[2] = 17;
    CharacterSlots[0].deleteFlag = 1;
    Dispatch(253, List({"Hero"}));
    EXPECT_EQ(CharacterSlots[0].statBytes[2], 17);
    EXPECT_EQ(CharacterSlots[0].deleteFlag, 1);
}

// Model 0 makes all three entries take the default, yet a single frame answers the whole list.
TEST_F(CharacterListAppearance, DefaultsSendTheListBackOnceWithTheAppearanceItCame) {
    std::vector<std::uint8_t> payload = List({"First", "Second", "Third"}, 0);
    const std::vector<std::uint8_t> appearance = {0x21, 0xF8, 0x7E, 3, 0x00, 0x90};
    Entry(payload, 1)[24] = 1;
    std::memcpy(Entry(payload, 1) + 25, appearance.data(), appearance.size());
    Entry(payload, 1)[34] = 0x30;
    Dispatch(253, payload);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 255);
    // Skips the header and the first entry to reach "Second", the one entry with appearance bytes;
    // they must return in their packed form.
    const std::uint8_t* sent = frames[0].payload.data() + kHeader + kEntrySize;
    EXPECT_EQ(std::vector<std::uint8_t>(sent + 25, sent + 31), appearance);
    EXPECT_EQ(sent[34], 0x30);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(CharacterSlots[slot].model, 39) << slot;
        EXPECT_EQ(CharacterSlots[slot].flagB, 2) << slot;
    }
}

}  // namespace
