/*
 * Follows chat text to its destinations: the ring of recent lines, the log file, the reply names
 * and the interact window, and checks the command history, key tags and community record fields
 * besides. AddChatLine and ShowServerChatMessage are the two entrances, and the inWorld link
 * decides whether server lines are taken at all. The fixture sends the log to a temporary folder
 * and fixes the clock, so whole log texts can be compared. Ring, links, speaker and reply names
 * are shared state that is set afresh for each fixture test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/input/input_state.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/chat/chat_services.h"
#include "ui/windows/chat/command_history.h"
#include "ui/windows/chat/community_records.h"
#include "ui/windows/chat/key_tags.h"
#include "util/folders/data_folders.h"

#include "game/play/input/key_bindings.h"

namespace {

// Lives outside the fixture so that the inWorld lambda can read it without a capture, and a test
// can enter the world halfway.
bool gInWorld = false;

// Appears in the log as "Sat Mar  7 09:05:02 2026", with the day padded to two places, and as
// "[09:05:02]" in front of lines.
SystemTime FixedClock() {
    SystemTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 7;
    time.dayOfWeek = 6;
    time.hour = 9;
    time.minute = 5;
    time.second = 2;
    return time;
}

class ChatOutput : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
        SetChatLogClock(FixedClock);
        gInWorld = false;
        ChatLinks().inWorld = [] { return gInWorld; };
        ClearChatBuffer();
        ReplyNames() = ReplyNameList{};
        SetTextMenuSpeaker(0);
    }
    void TearDown() override {
        SetTextMenuSpeaker(0);
        // A log still open is closed first, because closing writes a line with the time and needs
        // the fixed clock and the temporary folder in place.
        if (IsChatLogOpen()) CloseChatLog();
        ChatLinks() = ChatServices{};
        SetChatLogClock(nullptr);
        savedFolders_.Restore();
    }
    // Call it after CloseChatLog, when the text has been written out. A file that does not exist
    // reads as an empty string.
    std::string LogText(const char* name = "chat.log") const {
        std::ifstream in(folder_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder_;
    SavedUserFolders savedFolders_;
};

TEST_F(ChatOutput, RingKeepsTheLastHundredLinesAndTheLogWritesThemOldestFirst) {
    for (int i = 1; i <= 101; ++i) AddChatLine(kSpeakerSystem, ("line " + std::to_string(i)).c_str(), 254, 0);
    AddChatLine(kSpeakerPlayer, "mine", 1, 0);
    const PreWorldRing& ring = ChatRing();
    EXPECT_EQ(ring.writeIndex, 2);
    EXPECT_STREQ(ring.lines[1].text, "mine");
    EXPECT_STREQ(ring.lines[1].prefix, "[YOU]: ");
    EXPECT_STREQ(ring.lines[2].text, "line 3");
    EXPECT_STREQ(ring.lines[2].prefix, "");

    // The line that announces the log still goes into the ring, and out with
    // it, without a time stamp.
    OpenChatLog(nullptr);
    ASSERT_TRUE(IsChatLogOpen());
    EXPECT_EQ(ring.writeIndex, 3);
    CloseChatLog();
    std::string expected = "\n*** Chat Log Opened: Sat Mar  7 09:05:02 2026\n\n";
    // Each line is written as prefix, blank, text. An empty prefix thus leaves a leading blank,
    // and "[YOU]: " is followed by two.
    for (int i = 4; i <= 101; ++i) expected += " line " + std::to_string(i) + "\n";
    expected += "[YOU]:  mine\n Chat Logging Enabled to file: chat.log\n";
    expected += "\n*** Chat Log Closed: Sat Mar  7 09:05:02 2026\n\n\n";
    EXPECT_EQ(LogText(), expected);
}

TEST_F(ChatOutput, RingCutsLongTextsAndClearingKeepsTheLineCount) {
    const std::string longText(300, 'a');
    AddChatLine(kSpeakerAll, longText.c_str(), 1, 0);
    EXPECT_EQ(std::string(ChatRing().lines[0].text), std::string(118, 'a'));
    EXPECT_STREQ(ChatRing().lines[0].prefix, "[ALL]: ");
    // Clearing empties the slots and the write index, while this count goes on.
    const auto count = ChatRing().lineCount;
    ClearChatBuffer();
    EXPECT_EQ(ChatRing().writeIndex, 0);
    EXPECT_STREQ(ChatRing().lines[0].text, "");
    EXPECT_EQ(ChatRing().lineCount, count);
}

TEST_F(ChatOutput, LogNamesAreCutAndTimeStampedLinesFollowTheState) {
    // The 40 characters are cut to 31 before ".log" is added.
    const std::string name(40, 'n');
    OpenChatLog(name.c_str());
    ASSERT_TRUE(IsChatLogOpen());
    AddChatLine(kSpeakerSystem, "before the world", 254, 0);
    gInWorld = true;
    AddChatLine(kSpeakerAll, "]wave", 1, 0);
    // The last argument of 1 keeps this line out of the log; the lines above pass 0.
    AddChatLine(kSpeakerSystem, "not logged", 254, 1);
    ShowServerChatMessage(1, "@@Rowan says, \"hi\"");
    ShowServerChatMessage(17, "You hit the rat for 5 damage!");
    ShowServerChatMessage(202, "not logged either");
    CloseChatLog();
    const std::string text = LogText((std::string(31, 'n') + ".log").c_str());
    // Two blanks follow the time because the system speaker's prefix is empty. Server lines below
    // carry no prefix and have one blank.
    EXPECT_NE(text.find("[09:05:02]  before the world\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[09:05:02] [ALL]:  ]wave\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[09:05:02] @@Rowan says, \"hi\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[09:05:02] You hit the rat for 5 damage!\n"), std::string::npos) << text;
    // The phrase is part of both excluded lines, so one search covers the flagged line and the
    // message of kind 202.
    EXPECT_EQ(text.find("not logged"), std::string::npos) << text;
}

TEST_F(ChatOutput, UnopenableLogIsReportedAndStaysOff) {
    // A folder that already has the name of the log makes opening the file fail.
    std::filesystem::create_directories(folder_ / "taken.log");
    OpenChatLog("taken");
    EXPECT_FALSE(IsChatLogOpen());
    EXPECT_EQ(ChatLogFile(), nullptr);
    // The log name is reported with its extension, in the first slot of the ring cleared by SetUp.
    EXPECT_STREQ(ChatRing().lines[0].text, "Couldn't open file [taken.log]");
}

TEST_F(ChatOutput, TellsFillTheReplyNamesNewestFirst) {
    gInWorld = true;
    ShowServerChatMessage(2, "@@Alda sends, \"one\"");
    // A second tell from the newest sender must not take another place, or Alda would appear twice
    // below.
    ShowServerChatMessage(2, "@@Alda sends, \"two\"");
    ShowServerChatMessage(2, "@@Brin sends, \"three\"");
    EXPECT_STREQ(ReplyNames()[0].name, "Brin");
    EXPECT_STREQ(ReplyNames()[1].name, "Alda");
    EXPECT_STREQ(ReplyNames()[2].name, "");
    ShowServerChatMessage(9, "@@[Advice] Cato sends, \"four\"");
    EXPECT_STREQ(ReplyNames()[0].name, "Cato");
    // Kind 9 fills the list as kind 2 does and is marked as such in the entry.
    EXPECT_EQ(ReplyNames()[0].fromKind9, 1);
    EXPECT_STREQ(ReplyNames()[1].name, "Brin");
    EXPECT_STREQ(ReplyNames()[2].name, "Alda");
    ShowServerChatMessage(1, "@@Dara says, \"not a tell\"");
    EXPECT_STREQ(ReplyNames()[0].name, "Cato");
}

TEST_F(ChatOutput, ServerLinesOutsideTheWorldAreDropped) {
    // The log is open so that the test can see the line reach neither the file nor the reply
    // names.
    OpenChatLog(nullptr);
    ShowServerChatMessage(2, "@@Alda sends, \"early\"");
    CloseChatLog();
    EXPECT_STREQ(ReplyNames()[0].name, "");
    EXPECT_EQ(LogText().find("early"), std::string::npos);
}

TEST_F(ChatOutput, InteractTextOpensTheWindowTitledWithTheTarget) {
    gInWorld = true;
    ChatLinks().targetServerId = [] { return 300; };
    ChatLinks().targetName = [](char* buffer, std::size_t size) { std::snprintf(buffer, size, "%s", "Miller"); };
    // The recorder is shared, so its counts start from zero here.
    RecordedInterfaceDialogCalls() = InterfaceDialogCalls{};
    ShowServerChatMessage(0, "##Have you seen my ring?");
    EXPECT_STREQ(RecordedInterfaceDialogCalls().lastInteractTitle, "Miller");
    EXPECT_EQ(RecordedInterfaceDialogCalls().interactClears, 1);
    EXPECT_STREQ(RecordedInterfaceDialogCalls().lastInteractLine, "Have you seen my ring?");
    // The target speaks in the window: its keywords go back to it and the
    // window is the target's when the player walks away.
    EXPECT_EQ(TextMenuSpeaker(), 300);
    ShowServerChatMessage(0, "##It was my mother's.");
    // The same target is still speaking, so the window is not cleared and the text goes on in it.
    EXPECT_EQ(RecordedInterfaceDialogCalls().interactClears, 1);
    // Another target's text starts afresh.
    ChatLinks().targetServerId = [] { return 301; };
    ShowServerChatMessage(0, "##Move along.");
    EXPECT_EQ(RecordedInterfaceDialogCalls().interactClears, 2);
    EXPECT_EQ(TextMenuSpeaker(), 301);
}

TEST(CommandHistoryList, KeepsTenAndLeavesAppealsOut) {
    // Eleven commands for ten places: "/say 0" drops out, and so does whatever earlier tests left
    // in the list.
    for (int i = 0; i < 11; ++i) AddCommandHistory(("/say " + std::to_string(i)).c_str());
    EXPECT_STREQ(CommandHistory()[0].text, "/say 10");
    EXPECT_STREQ(CommandHistory()[9].text, "/say 1");
    for (const char* kept : {"/appe", "/appeaX"}) {
        AddCommandHistory(kept);
        // The two sides are equal when "/appe" was recorded and "/appeaX" was not. "/appea" is
        // enough for a command to be left out, whatever follows it.
        EXPECT_EQ(std::string(CommandHistory()[0].text) == kept, std::string(kept) == "/appe") << kept;
    }
    // Case does not matter, and the shortened "/repor" is left out as well.
    for (const char* dropped : {"/APPEAL help me", "/Report Rowan", "/repor"}) {
        AddCommandHistory(dropped);
        EXPECT_STRNE(CommandHistory()[0].text, dropped);
    }
}

TEST(KeyTags, ExpandBoundActionsIntoABoundedBuffer) {
    // Gives action 5 a key; its name starts with both modifiers, which makes the expansion longer
    // than the tag.
    Input().keyBindings[5] = KeyBinding{30, 5};
    const std::string bound = std::string(KeyComboName(30, 5));
    ASSERT_EQ(bound.rfind("Ctrl-Shift-", 0), 0u) << bound;
    char out[64];
    // A tag needs its closing ">" to be expanded, and just one ">" belongs to it. Tags for 0 and
    // 90 stay as written.
    const std::pair<const char*, std::string> cases[] = {
        {"Press <key:5> now", "Press " + bound + " now"},
        {"<key:0> and <key:90> stay", "<key:0> and <key:90> stay"},
        {"<key:5><key:5", bound + "<key:5"},
        {"no tags", "no tags"},
        {"<key:5>>", bound + ">"},
    };
    for (const auto& [text, expected] : cases) {
        ExpandKeyTags(text, out, sizeof out);
        EXPECT_EQ(out, expected) << text;
    }
    std::string many;
    // Each name has at least the 11 characters of "Ctrl-Shift-", so 40 tags make 440 or more. The
    // result is cut to 63 characters plus the terminator.
    for (int i = 0; i < 40; ++i) many += "<key:5>";
    ExpandKeyTags(many.c_str(), out, sizeof out);
    EXPECT_EQ(std::strlen(out), sizeof out - 1);
    EXPECT_EQ(std::string(out).rfind(bound, 0), 0u);
}

TEST(CommunityFields, SplitAtCommasAndQuotes) {
    // Quotes protect a comma, and (") inside them stands for a quote character. A quote that is
    // never closed stays in the field as text. Two commas in a row give an empty field, but an
    // empty text gives no fields.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"TE,5,25,x", {"TE", "5", "25", "x"}},
        {"E,\"Smith, John\",3", {"E", "Smith, John", "3"}},
        {"N,\"said (\")hi(\")\"", {"N", "said \"hi\""}},
        {"A,\"open", {"A", "\"open"}},
        {"", {}},
        {"a,,b", {"a", "", "b"}},
    };
    for (const auto& [text, expected] : cases) {
        // Starts filled to show that a split replaces the old contents, even when it finds
        // nothing.
        std::vector<std::string> fields{"stale"};
        SplitQuotedFields(fields, text, ",");
        EXPECT_EQ(fields, expected) << text;
    }
    // Ten members to a page, rounded up: 30 members fill 3 pages and the 31st opens a fourth.
    for (const auto& [members, pages] : {std::pair{25, 3}, {30, 3}, {31, 4}, {0, 0}, {10, 1}})
        EXPECT_EQ(CommunityPages(members), pages) << members;
    // Records with too few fields or a lone quote; the test asks no more than that each call
    // returns.
    for (const char* record : {"TE", "TE,1", "E,1,2", "Q,1,2,3,4,5", "\"", ""}) HandleCommunityRecord(record);

    std::vector<std::string> untouched{"kept"};
    // A null text leaves the vector as it was, unlike an empty one, which clears it.
    SplitQuotedFields(untouched, nullptr, ",");
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
}

}  // namespace
