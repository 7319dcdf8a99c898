/*
 * Checks the character list a client sends for one realm, as well as the slot request. Tests fill
 * the shared CharacterSlots, send through SendOne and read the payload at fixed offsets. Sending
 * also changes state: slots are marked in the client's choice record, and the flag behind a slot's
 * operation is cleared. The fixture therefore empties the slots before and after each test.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/messages/character_messages.h"
#include "client/net/link_settings.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

// The payload is a 24-byte head and ten entries of 184 bytes: 24 + 10 * 184 = 1864.
constexpr int kEntries = 24;
constexpr int kEntrySize = 184;

class CharacterListMessage : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ClearCharacterSlots();
        std::strcpy(names_.accountName, "tester");
    }
    void TearDown() override {
        ClearCharacterSlots();
        ProtocolTest::TearDown();
    }
    static std::vector<std::uint8_t> SendOne(int realm, std::uint32_t value) {
        SendCharacterList(realm, value);
        auto frames = TakeSentFrames();
        EXPECT_EQ(frames.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value. The empty result makes the
        // caller's own size check stop the test.
        if (frames.size() != 1u) {
            return {};
        }
        EXPECT_EQ(frames[0].code, 255);
        EXPECT_EQ(frames[0].parameter, 0xFFFE);
        return frames[0].payload;
    }
};

TEST_F(CharacterListMessage, RealmTextAndEntryFields) {
    // Each realm owns ten slots, so slot 10 is the first of realm 2 and appears as the first
    // entry.
    CharacterSlotRecord& hero = CharacterSlots[10];
    std::strcpy(hero.name, "Hero");
    std::strcpy(hero.zoneName, "Ashfield");
    hero.level = 12;
    hero.classId = 58;
    hero.race = 19;
    hero.gender = 2;
    hero.raceFlag = 1;
    hero.model = 0x234;
    hero.modelValueA = 3;
    hero.modelValueB = 5;
    hero.region = 0x0102;
    hero.value128 = 0x0A0B0C0D;
    hero.wornModels[15] = 0x10305;
    hero.values172[3] = 0x0708;
    hero.values180[2] = 9;
    hero.statBytes[7] = 0x77;
    const std::int8_t appearance[kSlotAppearanceValues] = {1, 2, -1, 7, -8, 0, 3, 4, 5, 6};
    std::memcpy(hero.appearance, appearance, sizeof(appearance));
    hero.colours[0] = 8;
    const std::vector<std::uint8_t> p = SendOne(2, 0x11223344);
    ASSERT_EQ(p.size(), 1864u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "tester-N");
    const std::uint8_t* e = p.data() + kEntries;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e)), "Hero");
    EXPECT_EQ(e[24], 1);
    // The value passed to the call is written high byte first, unlike value128 further down, which
    // is written low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(e + 43, e + 47), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 48)), "Ashfield");
    EXPECT_EQ(e[120], 12);
    EXPECT_EQ(e[121], 58);
    EXPECT_EQ(e[123], 0x80 | 0x40 | 0x20 | 3);
    // Three fields share one word: the model below bit 11, value A from bit 11 and value B from
    // bit 13. Here 0x234 + 0x1800 + 0xA000 gives 0xBA34.
    EXPECT_EQ(e[124] | e[125] << 8, 0x234 | 3 << 11 | 5 << 13);
    EXPECT_EQ(e[126] | e[127] << 8, 0x0102);
    EXPECT_EQ(std::vector<std::uint8_t>(e + 128, e + 132), (std::vector<std::uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
    // Appearance values go two to a byte, the first in the low half: 1 and 2 give 0x21, -1 and 7
    // give 0x7F, -8 and 0 give 0x08. The fourth byte is the colour, and the last four values
    // follow it.
    EXPECT_EQ(std::vector<std::uint8_t>(e + 25, e + 31), (std::vector<std::uint8_t>{0x21, 0x7F, 0x08, 8, 0x43, 0x65}));
    EXPECT_EQ(e[139], 0x77);
    // Entry 15 of a row of words, so 140 + 2 * 15 = 170; only the low 16 bits of 0x10305 are sent.
    EXPECT_EQ(e[170] | e[171] << 8, 0x0305);
    EXPECT_EQ(e[178] | e[179] << 8, 0x0708);
    EXPECT_EQ(e[182], 9);
    // All ten slots of the realm are marked, the nine empty ones too, and those of other realms
    // stay as they were.
    for (int slot = 10; slot < 20; ++slot) {
        EXPECT_EQ(Client().choice.slots[slot].value, 1);
    }
    EXPECT_EQ(Client().choice.slots[0].value, 0);
}

TEST_F(CharacterListMessage, OperationAndSizeCodes) {
    struct Entry {
        std::uint8_t deleteFlag;
        std::uint8_t state;
        std::int8_t size;
        std::uint8_t operation;
        std::uint8_t sizeByte;
    };
    // A delete flag wins over the state and gives operation 3 with size byte 0; state 2 gives 2,
    // the rest 1. The size sits in the upper half of its byte, so 5 gives 0x50 and -1 gives 0xF0.
    // In the entries with state 2 or 1 that are not deleted it comes out one higher: 3 gives 0x40
    // and 0 gives 0x10.
    const std::vector<Entry> entries = {
        {1, 2, 4, 3, 0x00}, {0, 2, 3, 2, 0x40}, {0, 1, 0, 1, 0x10}, {0, 0, 5, 1, 0x50}, {0, 0, -1, 1, 0xF0},
        {0, 0, -8, 1, 0x80},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CharacterSlots[i].deleteFlag = entries[i].deleteFlag;
        CharacterSlots[i].state = entries[i].state;
        CharacterSlots[i].size = entries[i].size;
    }
    const std::vector<std::uint8_t> p = SendOne(1, 0);
    ASSERT_EQ(p.size(), 1864u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "tester-S");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[kEntries + i * kEntrySize + 24], entries[i].operation);
        EXPECT_EQ(p[kEntries + i * kEntrySize + 34], entries[i].sizeByte);
    }
    // The flag or state that chose the operation is cleared.
    EXPECT_EQ(CharacterSlots[0].deleteFlag, 0);
    // The delete flag decided for this slot, so its state is left alone. State 1 in slot 2 chose
    // nothing and stays as well.
    EXPECT_EQ(CharacterSlots[0].state, 2);
    EXPECT_EQ(CharacterSlots[1].state, 0);
    EXPECT_EQ(CharacterSlots[2].state, 1);
}

TEST_F(CharacterListMessage, OnlyRealmsOneToThreeWhileOnline) {
    for (const int realm : {0, 4, -1}) {
        SendCharacterList(realm, 1);
    }
    ConnectionMode = 1;
    SendCharacterList(1, 1);
    EXPECT_TRUE(TakeSentFrames().empty());
    // A refused call must not mark any slot either.
    for (const SlotStatus& status : Client().choice.slots) {
        EXPECT_EQ(status.value, 0);
    }
}

TEST_F(CharacterListMessage, SlotRequestEmptiesEverySlotName) {
    std::strcpy(CharacterSlots[0].name, "Hero");
    std::strcpy(CharacterSlots[29].name, "Last");
    SendSlotRequest(4);
    // Realm 4 is refused, so the names survive. The request for realm 3 then empties the slots of
    // every realm, slot 0 included.
    EXPECT_STREQ(CharacterSlots[29].name, "Last");
    SendSlotRequest(3);
    ASSERT_EQ(TakeSentFrames().size(), 1u);
    EXPECT_STREQ(CharacterSlots[0].name, "");
    EXPECT_STREQ(CharacterSlots[29].name, "");
}

TEST_F(CharacterListMessage, AnAccountNameThatFillsTheFieldIsCut) {
    // Of the 26 letters 19 fit in front of the terminator at byte 19, which leaves no room for the
    // realm suffix.
    std::strcpy(names_.accountName, "abcdefghijklmnopqrstuvwxyz");
    const std::vector<std::uint8_t> p = SendOne(3, 0);
    ASSERT_EQ(p.size(), 1864u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "abcdefghijklmnopqrs");
    EXPECT_EQ(p[19], 0);
}

}  // namespace
