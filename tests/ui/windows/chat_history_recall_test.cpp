/*
 * Sends lines through the chat entry and steps back through them with the history keys. Type opens
 * the entry, fills it and sends it, which records the line in the command history; Press feeds one
 * key cell to ChatLineKeys, which reads that history through the chatHistoryLine hook. The recall
 * position outlives a single key press, and the test checks that sending a line puts it back to
 * the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/text_input_line.h"
#include "game/play/player/chat_line_keys.h"
#include "game/state/player/player_session.h"
#include "tests/support/fresh_player_session.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/chat/command_history.h"

namespace {

// The history keys read the lines the chat sender records, as the client
// connects them.
class ChatHistoryRecall : public ::testing::Test {
protected:
    void SetUp() override {
        // Interface() hands out a shared table, so the whole of it is kept and put back in
        // TearDown.
        saved_ = Interface();
        // The history has ten entries, 0 being the newest. An index outside them gives an empty
        // line instead of reading past the array.
        Interface().chatHistoryLine = [](int entry) {
            return entry >= 0 && entry < 10 ? std::string(CommandHistory()[static_cast<std::size_t>(entry)].text)
                                            : std::string();
        };
        FreshPlayerSession();
        SetChatEntryMode(0);
    }
    void TearDown() override {
        Interface() = saved_;
        SetChatEntryMode(0);
        ChatEntryLine().SetText("");
    }

    static void Type(const char* text) {
        OpenChatEntry(0);
        ChatEntryLine().SetText(text);
        // Marks the line as entered; it has to be set before SendChatEntry runs.
        Input().chatLineEntered = 1;
        SendChatEntry();
    }
    static void Press(int cell) {
        // With the timer cleared, presses can follow each other without time passing.
        Session().controlTimers.chatHistory = 0;
        CommandInput input;
        input[cell] = 1;
        ChatLineKeys(input);
    }

    InterfaceHooks saved_;
};

// After a recalled and edited line is sent, chat entry opened again recalls
// the newest line first, not the one beyond the line recalled before.
TEST_F(ChatHistoryRecall, TheFirstRecallAfterASendIsTheNewestLine) {
    for (const char* line : {"first words", "second words", "third words"}) Type(line);
    OpenChatEntry(0);
    // Three steps back reach entry 2, the oldest of the three lines. The sender recorded them with
    // "/s " in front.
    for (int i = 0; i < 3; ++i) Press(kCellHistoryOlder);
    ASSERT_EQ(ChatEntryLine().Text(), "/s first words");
    ChatEntryLine().SetText("first words again");
    Input().chatLineEntered = 1;
    SendChatEntry();

    OpenChatEntry(0);
    // The edited line is now entry 0 and "third words" entry 1. A position left at entry 2 would
    // have moved on to entry 3, "/s first words".
    Press(kCellHistoryOlder);
    EXPECT_EQ(ChatEntryLine().Text(), "/s first words again") << "the line just sent";
    Press(kCellHistoryOlder);
    EXPECT_EQ(ChatEntryLine().Text(), "/s third words");

    Type("fourth words");
    OpenChatEntry(0);
    ChatEntryLine().SetText("draft");
    // Stepping newer than entry 0 empties the draft and must not move the position further, so the
    // next step back still finds the newest line.
    Press(kCellHistoryNewer);
    EXPECT_EQ(ChatEntryLine().Text(), "") << "nothing is newer than the newest line";
    Press(kCellHistoryOlder);
    EXPECT_EQ(ChatEntryLine().Text(), "/s fourth words");
}

}  // namespace
