/*
 * Checks the basic path of message 253: list entries fill the ten slots of the chosen realm,
 * incomplete data is kept out, and a lockout notice ends the client instead. ListWith builds a
 * full list with one named entry, and the tests cut or alter such payloads before Dispatch. Slots,
 * realm and game state are global, so the tests set the values they depend on.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/state/service_replies.h"
#include "client/handlers/character_list.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

using CharacterList = ProtocolTest;

std::vector<std::uint8_t> ListWith(const char* name, int level) {
    std::vector<std::uint8_t> payload(24 + 10 * 184);
    std::memcpy(payload.data() + 24, name, std::strlen(name));
    std::memcpy(payload.data() + 24 + 48, "Ashfield", 8);
    payload[24 + 120] = static_cast<std::uint8_t>(level);
    payload[24 + 121] = 58;
    // The upper bits of this byte raise race 3 to 19 and give gender 2.
    payload[24 + 123] = 0x40 | 0x20 | 3;
    payload[24 + 124] = 0x34;
    // With the byte before it this makes 0x1234, of which only 0x234 is stored as the model.
    payload[24 + 125] = 0x12;
    return payload;
}

TEST_F(CharacterList, EntriesFillTheSlotsOfTheChosenRealm) {
    // Realm 3 starts at slot 20, ten slots for each realm before it.
    Replies().login.realmAssignment = 3;
    CharacterSlots[21].name[0] = 'x';
    Client().choice.slots[21].status = 2;
    Dispatch(253, ListWith("Hero", 12));
    EXPECT_EQ(Client().choice.slots[20].status, 2);
    EXPECT_STREQ(CharacterSlots[20].name, "Hero");
    EXPECT_STREQ(CharacterSlots[20].zoneName, "Ashfield");
    EXPECT_EQ(CharacterSlots[20].level, 12);
    EXPECT_EQ(CharacterSlots[20].class58, 1);
    EXPECT_EQ(CharacterSlots[20].race, 19);
    EXPECT_EQ(CharacterSlots[20].gender, 2);
    EXPECT_EQ(CharacterSlots[20].model, 0x234);
    EXPECT_EQ(Client().choice.slots[21].status, 0);
}

TEST_F(CharacterList, AShortListFillsOnlyItsWholeEntries) {
    Replies().login.realmAssignment = 1;
    std::vector<std::uint8_t> payload = ListWith("Short", 3);
    // Leaves one whole entry and 100 of the 184 bytes of the next. The cut entry must not count as
    // an empty name, which would set slot 1 to status 0.
    payload.resize(24 + 184 + 100);
    Client().choice.slots[1].status = 2;
    Dispatch(253, payload);
    EXPECT_EQ(Client().choice.slots[0].status, 2);
    EXPECT_EQ(Client().choice.slots[1].status, 2);
    // No zero byte ends the name here, so the handler has to cut it to the field and terminate it.
    std::vector<std::uint8_t> unterminated(24 + 10 * 184, 'n');
    Dispatch(253, unterminated);
    EXPECT_EQ(std::strlen(CharacterSlots[0].name), sizeof(CharacterSlots[0].name) - 1);
}

// 60 still prints as plain minutes; 61 is split into 61 / 60 = 1 hour and a remainder of 1.
TEST(RealmLockout, MinutesUpToAnHourThenHoursAndMinutes) {
    char text[160];
    FormatRealmLockout(60, text, sizeof(text));
    EXPECT_STREQ(text, "You cannot log into this realm for another 60 minutes.");
    FormatRealmLockout(61, text, sizeof(text));
    EXPECT_STREQ(text, "You cannot log into this realm for another 1 hours and 1 minutes.");
}

TEST_F(CharacterList, ALockoutWithoutItsMinutesIsIgnored) {
    std::vector<std::uint8_t> payload(24 + 130);
    // Room for 130 bytes after the header is less than one entry, so the 200 at byte 144 has no
    // effect.
    payload[144] = 200;
    Client().run.gameState = kStateConnect;
    Dispatch(253, payload);
    EXPECT_EQ(Client().run.gameState, kStateConnect);
    Client().run.gameState = kStateFrontEnd;
}

TEST_F(CharacterList, LockoutEndsTheClientWithItsText) {
    std::vector<std::uint8_t> payload(24 + 10 * 184);
    // Byte 144 is the level byte of the first entry; 200 there marks a lockout, with the minutes
    // at byte 152.
    payload[144] = 200;
    payload[152] = 90;
    Client().run.quitMessageSeen = 1;
    Client().run.gameState = kStateConnect;
    Dispatch(253, payload);
    EXPECT_EQ(Client().run.gameState, kStateQuit);
    Client().run.quitMessageSeen = 0;
}

}  // namespace
