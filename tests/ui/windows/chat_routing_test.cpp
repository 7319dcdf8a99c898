/*
 * Sends chat lines through SendChatLine and SendChatEntry and checks which text commands come out
 * on the service link. The client side only queues bytes in ServiceLink().sendRing; SentTexts
 * empties that ring into a hex file and runs a Python script over it, which either decodes the
 * frames or passes them to a chat service and prints its answers. Link, input, session and command
 * hooks are global state, so the fixture sets them before a test and puts them back after it. A
 * test sends first and then calls SentTexts, which sees what was queued since its last call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "client/messages/action_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/startup/chat_links.h"
#include "client/state/client_state.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/input_state.h"
#include "game/play/input/text_input_line.h"
#include "game/state/player/player_session.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/temp_folder.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/chat/command_history.h"
#include "ui/windows/commands/command_hooks.h"

namespace {

// The stand-in service's own frame reader decodes what the client queued:
// one line per frame, "code|checksum ok|text of the text command".
constexpr const char* kFrameReader = R"(
import sys
sys.path.insert(0, sys.argv[2])
import protocol
data = bytes.fromhex(open(sys.argv[1]).read().strip())
at = 0
while at + 12 <= len(data):
    n = int.from_bytes(data[at:at + 2], "big")
    fields = protocol.parse_client_frame(data[at + 2:at + n + 12], n)
    text = fields["payload"][8:].split(b"\0")[0].decode("latin-1")
    print("%d|%d|%s" % (fields["code"], fields["checksum_ok"], text))
    at += n + 12
)";

// The stand-in service's chat answers the frames the client queued: one
// line per answer, "kind|text".
constexpr const char* kServiceAnswers = R"(
import sys
sys.path.insert(0, sys.argv[2])
import chat_service
import protocol
service = chat_service.ChatService({"speaker": "Hero", "known": ["Rowan"]})
data = bytes.fromhex(open(sys.argv[1]).read().strip())
at = 0
while at + 12 <= len(data):
    n = int.from_bytes(data[at:at + 2], "big")
    fields = protocol.parse_client_frame(data[at + 2:at + n + 12], n)
    for kind, line in service.answer(chat_service.command_text(fields["payload"])):
        print("%d|%s" % (kind, line))
    at += n + 12
)";

// The stand-in service's answer frames to the frames the client queued, with
// one service for all of them: one line per frame, "code|payload in hex".
constexpr const char* kServiceFrames = R"(
import sys
sys.path.insert(0, sys.argv[2])
import chat_service
import protocol
service = chat_service.ChatService({"speaker": "Hero", "known": ["Rowan"]})
data = bytes.fromhex(open(sys.argv[1]).read().strip())
at = 0
while at + 12 <= len(data):
    n = int.from_bytes(data[at:at + 2], "big")
    fields = protocol.parse_client_frame(data[at + 2:at + n + 12], n)
    for code, payload in service.frames(chat_service.command_text(fields["payload"])):
        print("%d|%s" % (code, payload.hex()))
    at += n + 12
)";

// One row of the routing table: entryKind and chatTarget are put into the global input state and
// the control record, then typed is sent in the given mode. The row {0, 4, Typed, "to the guild"}
// must come out as "&gu to the guild".
struct RoutedLine {
    int entryKind;     // how chat entry was opened
    int chatTarget;    // the current tab's output channel plus one
    SendMode mode;
    const char* typed;
    const char* sent;  // the text command the service receives, "" for none
};

// Keeps the global client state that chat sending reads. control_ is a member, so each test starts
// with a new record, and the session's pointer to it must not outlive the fixture.
class ChatRouting : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectChatHooks();
        // Slash commands reach the service through the interpreter's own
        // link, as the client connects it.
        CommandHooks commands;
        // The hook signature has only text and length, so the lambda supplies the two remaining
        // arguments of SendTextCommand as 0.
        commands.sendTextCommand = [](const char* text, int length) { SendTextCommand(text, length, 0, 0); };
        SetCommandHooks(commands);
        ConnectionMode = kConnectionOnline;
        ServiceLink().linkState = LinkState::Plain;
        // Equal read and write positions mean an empty ring, so frames left over from another test
        // cannot be counted here.
        ServiceLink().sendRead = ServiceLink().sendWrite = 0;
        Client().run.gameState = kStateWorld;
        Session().records.control = &control_;
    }
    void TearDown() override {
        // Empty hooks and zeroed globals keep the online state of this fixture from reaching other
        // tests in the same program.
        SetCommandHooks(CommandHooks{});
        ServiceLink().sendRead = ServiceLink().sendWrite = 0;
        ConnectionMode = 0;
        Client().run.gameState = 0;
        // control_ is destroyed with the fixture; without this the session would point at a dead
        // record.
        Session().records.control = nullptr;
        Input().chatEntryKind = 0;
    }

    // The frames queued since the last call, decoded by the Python peer.
    static std::vector<std::string> SentTexts(const char* peer = kFrameReader) {
        std::ostringstream hex;
        // The walk wraps at kRingSize, so a frame that runs over the ring's end still comes out as
        // one unbroken stretch of bytes. With nothing queued the loop does not run, the file is
        // empty and the script prints nothing.
        for (int at = ServiceLink().sendRead; at != ServiceLink().sendWrite; at = (at + 1) % kRingSize) {
            // Two hex digits and the terminating zero.
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", ServiceLink().sendRing[at]);
            hex << pair;
        }
        // Marks everything as read, so the next call returns only frames queued after this one.
        ServiceLink().sendRead = ServiceLink().sendWrite;
        // The folder has to live until the script has run, because the script opens the file
        // inside it.
        const TempFolder folder;
        const std::string file = folder.Write("chat_frames.hex", hex.str());
        // The script gets the hex file as its first argument and the directory of the Python
        // modules as its second. It cuts the dump into frames by the two-byte big-endian length n
        // at the start of each, stepping n + 12 bytes, and stops when fewer than 12 bytes are
        // left.
        const CommandOutput output =
            RunPythonScript(peer, file + " " + GAME_SOURCE_DIR + "/tools/standin_service");
        // An ASSERT cannot be used in a function that returns a value, so a failed script is
        // reported here and the lines it did print are still returned.
        EXPECT_TRUE(output.Succeeded());
        std::vector<std::string> lines;
        std::istringstream in(output.m_kText);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    PlayerControlRecord control_;
};

TEST_F(ChatRouting, TypedLinesReachTheServiceOnTheirChannel) {
    // A plain typed line takes the prefix of the tab's channel; 0, 1, 2 and 9 all give "&s", and
    // 12 and 13 both give "&bc". A leading slash becomes "&" whatever the channel. Entry kind 1
    // puts "&" and kind 2 puts "]" before a typed line, while macro mode ignores the kind: "macro
    // chat" with kind 1 goes to the group. An empty line and one starting with "*" queue nothing.
    const RoutedLine cases[] = {
        {0, 1, SendMode::Typed, "hello there", "&s hello there"},
        {0, 0, SendMode::Typed, "no tab yet", "&s no tab yet"},
        {0, 3, SendMode::Typed, "to the group", "&g to the group"},
        {0, 4, SendMode::Typed, "to the guild", "&gu to the guild"},
        {0, 5, SendMode::Typed, "to everyone", "&b to everyone"},
        {0, 8, SendMode::Typed, "on chat", "&chat on chat"},
        {0, 10, SendMode::Typed, "officers", "&os officers"},
        {0, 11, SendMode::Typed, "alliance", "&as alliance"},
        {0, 12, SendMode::Typed, "battle", "&bc battle"},
        {0, 13, SendMode::Typed, "battle too", "&bc battle too"},
        {0, 2, SendMode::Typed, "send tab", "&s send tab"},
        {0, 9, SendMode::Typed, "advice tab", "&s advice tab"},
        {0, 1, SendMode::Typed, "/send Rowan hi", "&send Rowan hi"},
        {0, 1, SendMode::Typed, "/emote waves", "&emote waves"},
        {1, 1, SendMode::Typed, "wave", "&wave"},
        {2, 1, SendMode::Typed, "sit", "]sit"},
        {0, 1, SendMode::Typed, "]stand", "]stand"},
        {3, 1, SendMode::Typed, "a cast line", "&s a cast line"},
        {1, 3, SendMode::Macro, "macro chat", "&g macro chat"},
        {2, 1, SendMode::Macro, "/bow", "&bow"},
        {1, 1, SendMode::Generated, "/gc info 2", "&gc info 2"},
        {1, 1, SendMode::Generated, "/settitle 3", "&settitle 3"},
        {0, 1, SendMode::Typed, "", ""},
        {0, 1, SendMode::Typed, "*time 12", ""},
    };
    for (const RoutedLine& routed : cases) {
        Input().chatEntryKind = routed.entryKind;
        control_.chatTarget = routed.chatTarget;
        SendChatLine(routed.typed, routed.mode);
        // Reading after every row also empties the ring, so each count belongs to one row.
        const std::vector<std::string> sent = SentTexts();
        if (routed.sent[0] == '\0') {
            EXPECT_TRUE(sent.empty()) << routed.typed;
            continue;
        }
        // Stops the test before sent[0] is read from an empty list.
        ASSERT_EQ(sent.size(), 1u) << routed.typed;
        // The expected start "175|1|" is the frame code and a checksum that the Python reader
        // found correct.
        EXPECT_EQ(sent[0], std::string("175|1|") + routed.sent) << routed.typed;
    }
}

TEST_F(ChatRouting, TheServiceEchoesEachChannelAndRefusesUnknownNames) {
    // The service knows the speaker Hero and one other name, Rowan. The lower-case "rowan" still
    // finds him and the answer spells the name as the service has it, while "Nobody" is refused
    // with a line of kind 0.
    const std::pair<const char*, const char*> cases[] = {
        {"/say over here", "1|@@Hero says, \"over here\""},
        {"/g to the group", "3|@@[Group] Hero: to the group"},
        {"/gu to the guild", "4|@@[Guild] Hero: to the guild"},
        {"/send rowan hello", "2|@@You send, \"hello\" to Rowan."},
        {"/send Nobody hello", "0|Nobody is not in the game, or is a member of another realm."},
        {"/emote waves slowly", "6|Hero waves slowly"},
        {"/wave", "6|You wave."},
    };
    for (const auto& [typed, answer] : cases) {
        SendChatLine(typed, SendMode::Generated);
        const std::vector<std::string> answers = SentTexts(kServiceAnswers);
        ASSERT_EQ(answers.size(), 1u) << typed;
        EXPECT_EQ(answers[0], answer) << typed;
    }
}

TEST_F(ChatRouting, TheServiceAnswersAFriendWithTheFriendsListAsCommunityRecords) {
    SendChatLine("/friend rowan", SendMode::Generated);
    EXPECT_EQ(SentTexts(kServiceAnswers),
              (std::vector<std::string>{"0|Rowan was added to your friend list.", "100|TF",
                                        "100|F,0,Rowan,20,3,\"Riverside\""}));
    SendChatLine("/friend Nobody", SendMode::Generated);
    EXPECT_EQ(SentTexts(kServiceAnswers),
              (std::vector<std::string>{"0|Nobody is not in the game, or is a member of another realm."}));
    // Every SentTexts call starts a new Python process with a new service, so the friend added
    // above is gone and the list comes back without an entry.
    SendChatLine("/friend window", SendMode::Generated);
    EXPECT_EQ(SentTexts(kServiceAnswers), (std::vector<std::string>{"100|TF"}));
}

TEST_F(ChatRouting, TheServiceAnswersWhoPlayedQuitAndSit) {
    // What a command's answer is: system lines ("kind|text") or, for quit and
    // sit, the frames that act on the client ("code|payload in hex").
    const struct {
        const char* typed;
        // The script that reads this row's frames, which decides whether the answer is a chat line
        // or a raw frame.
        const char* peer;
        const char* answer;
    } cases[] = {
        {"/who", kServiceAnswers, "0|2 players online: Hero, Rowan."},
        {"/played", kServiceAnswers, "0|You have played for 2 days, 3 hours and 15 minutes."},
        {"/quit", kServiceFrames, "164|01"},
        {"/q", kServiceFrames, "164|01"},
        {"/sit", kServiceFrames, "173|64640000026464"},
    };
    for (const auto& c : cases) {
        SendChatLine(c.typed, SendMode::Generated);
        EXPECT_EQ(SentTexts(c.peer), std::vector<std::string>{c.answer}) << c.typed;
    }
    // A second sit to the same service stands the speaker up again.
    SendChatLine("/sit", SendMode::Generated);
    SendChatLine("/sit", SendMode::Generated);
    EXPECT_EQ(SentTexts(kServiceFrames), (std::vector<std::string>{"173|64640000026464", "173|64640000006464"}));
}

TEST_F(ChatRouting, LongLinesAreCutToTheirBuffers) {
    // 400 characters is longer than either limit below, so both paths have to cut.
    const std::string typed(400, 'x');
    control_.chatTarget = 1;
    SendChatLine(typed.c_str(), SendMode::Typed);
    std::vector<std::string> sent = SentTexts();
    ASSERT_EQ(sent.size(), 1u);
    // The channel path keeps 289 characters: 3 for "&s " and 286 of the typed ones.
    EXPECT_EQ(sent[0], "175|1|&s " + std::string(289 - 3, 'x'));

    SendChatLine(("/" + typed).c_str(), SendMode::Generated);
    sent = SentTexts();
    ASSERT_EQ(sent.size(), 1u);
    // The slash path has a different limit of 299 characters, "&" and 298 more.
    EXPECT_EQ(sent[0], "175|1|&" + std::string(298, 'x'));
}

TEST_F(ChatRouting, EnterSendsTheEntryLineAndLeavesChatEntry) {
    control_.chatTarget = 4;
    SetChatEntryMode(1);
    ChatEntryLine().SetText("from the entry line");
    // Without chatLineEntered the call sends nothing and leaves the text in the line, which the
    // second call then sends.
    SendChatEntry();
    EXPECT_TRUE(SentTexts().empty());
    Input().chatLineEntered = 1;
    SendChatEntry();
    const std::vector<std::string> sent = SentTexts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "175|1|&gu from the entry line");
    // Sending empties the line, leaves chat entry and uses up the flag, so a further call would
    // not send the same line again.
    EXPECT_EQ(ChatEntryLine().Text(), "");
    EXPECT_EQ(ChatEntryMode(), 0);
    EXPECT_EQ(Input().chatLineEntered, 0);
    // The history keeps the command with its slash, although the service receives it with "&";
    // entry 0 is the line just sent.
    EXPECT_STREQ(CommandHistory()[0].text, "/gu from the entry line");
}

TEST_F(ChatRouting, TellToANamePicksTheSendCommand) {
    StartTellToName("Rowan");
    EXPECT_EQ(ChatEntryMode(), 1);
    EXPECT_EQ(Input().chatEntryKind, 1);
    // The new words are added directly after the text that StartTellToName put into the line, so
    // that text has to end in a space. Entry kind 1 then sends the whole line as a command.
    ChatEntryLine().SetText((ChatEntryLine().Text() + "see you").c_str());
    Input().chatLineEntered = 1;
    SendChatEntry();
    const std::vector<std::string> sent = SentTexts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "175|1|&send Rowan see you");
}

}  // namespace
