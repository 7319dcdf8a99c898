/*
 * Checks the text helpers a session relies on: the key made from a character's name and an
 * address, the reset of the chat entry, and the input line's length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/session/world_session.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/text_input_line.h"
#include "game/state/player/player_session.h"
#include "game/world/helpers/character_key.h"

namespace {

// Only a last number of exactly 5 becomes 85; 15 stays 15. An empty address adds no number, and
// dots, slashes, backslashes and colons in the name become underscores.
TEST(CharacterKey, NameAndTheLastNumberOfTheAddressWithFiveWrittenAs85) {
    const struct {
        const char* address;
        const char* name;
        const char* layout;
    } cases[] = {
        {"10.0.0.5", "Hero", "Hero-85"},
        {"10.0.0.15", "Hero", "Hero-15"},
        {"192.168.1.200", "Mira", "Mira-200"},
        {"10.0.0.12", "Hero", "Hero-12"},
        {"10.0.0.123", "Hero", "Hero-123"},
        {"", "Hero", "Hero"},
        {"10.0.0.7", "../..\\c:x", "______c_x-7"},
    };
    for (const auto& c : cases) {
        char layout[64];
        MakeCharacterKey(c.address, layout, sizeof(layout), c.name);
        EXPECT_STREQ(layout, c.layout) << c.address;
    }
    // Room for five characters and the closing zero, so "Heroine" is cut to "Heroi" and the number
    // is lost.
    char small[6];
    EXPECT_EQ(MakeCharacterKey("10.0.0.5", small, sizeof(small), "Heroine"), 1);
    EXPECT_EQ(MakeCharacterKey("", small, sizeof(small), "Hero"), 0);
    MakeCharacterKey("10.0.0.5", small, sizeof(small), "Heroine");
    EXPECT_STREQ(small, "Heroi");
}

TEST(ChatEntryReset, LeavesChatModeAndEmptiesTheLineAndTarget) {
    PlayerControlRecord control;
    control.chatTarget = 12;
    // The reset clears chatTarget through this pointer. The record is local to the test, so the
    // pointer is taken back before the test ends.
    Session().records.control = &control;
    SetChatEntryMode(1);
    ChatEntryLine().SetText("half a sentence");
    ResetChatEntry();
    EXPECT_EQ(ChatEntryMode(), 0);
    EXPECT_EQ(ChatEntryLine().Text(), "");
    EXPECT_EQ(ChatEntryLine().Cursor(), 0);
    EXPECT_EQ(control.chatTarget, 0);
    Session().records.control = nullptr;
}

TEST(ChatEntryLine, TextIsCutToTheCapacityAndTheCursorEndsIt) {
    TextInputLine line(8);
    line.SetText("abcdefghijk");
    EXPECT_EQ(line.Text(), "abcdefgh");
    EXPECT_EQ(line.Cursor(), 8);
    // A null text empties the line.
    line.SetText(nullptr);
    EXPECT_EQ(line.Text(), "");
}

}  // namespace
