/*
 * Runs typed chat lines through RunChatCommand and checks where they end up: sent to the service,
 * printed as a system line, turned into a client action, or noted by the interface call recorders.
 * The installed hooks write to the shared gClient record and also read the connection, rule and
 * language values from it, so one object holds both the input and the outcome of a command. SetUp
 * replaces that record and clears the recorders, which means a test has to choose its values
 * afterwards. A table covers many commands with one line per case; the later tests follow single
 * commands through several calls, and the last ones call the word splitting, prefix matching and
 * direction helpers directly.
 */
#include "game/play/input/input_state.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/windows/commands/chat_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/play/input/quick_binds.h"
#include "tests/support/settings_folder.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/windows/chat/chat_filters.h"
#include "ui/windows/chat/command_history.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/command_words.h"
#include "ui/windows/commands/local_commands.h"

namespace {

// What the commands asked of the client, in order, as short texts.
struct ClientRecord {
    std::vector<std::string> sent;
    std::vector<std::string> system;
    std::vector<std::string> actions;
    // The three numbers are inputs, not results: the hooks hand them to the commands. With
    // connection 2 "&q" is sent to the service like an ordinary command, with 1 it quits the
    // client.
    int connection = 2;
    // Decides who handles "&craft rur": with 2 the line is sent to the service, with 1 the client
    // sets the realm itself and sends nothing.
    int rule = 0;
    // With 4 a command word has to be typed in full; with 0 an abbreviation such as "&clientsl" is
    // accepted.
    int language = 0;
};
// Lives at namespace scope so that the hook lambdas can reach it without capturing anything.
ClientRecord gClient;

// Formats one or two numbers. A format with a single %d simply ignores b, because surplus
// arguments have no effect in snprintf; text beyond 63 characters would be cut.
std::string Text(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

CommandHooks RecordingHooks() {
    CommandHooks hooks;
    hooks.sendTextCommand = [](const char* text, int length) {
        // The length passed to the hook counts the terminating zero, so "&sit" arrives with length
        // 5.
        EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(text) + 1);
        gClient.sent.emplace_back(text);
    };
    hooks.systemLine = [](const char* line) { gClient.system.emplace_back(line); };
    // This hook and the next two read gClient when they are called, not when they are installed,
    // so a test may change the values between two commands.
    hooks.languageCode = [] { return gClient.language; };
    hooks.connectionMode = [] { return gClient.connection; };
    hooks.serverRuleType = [] { return gClient.rule; };
    hooks.quit = [](bool desktop) { gClient.actions.push_back(desktop ? "quit desktop" : "quit"); };
    hooks.sendMerchantBuy = [](int item, int count) { gClient.actions.push_back(Text("buy %d %d", item, count)); };
    hooks.sendDelveRequest = [](int kind, int index) { gClient.actions.push_back(Text("delve %d %d", kind, index)); };
    hooks.sendUseRequest = [](int slot, int mode) { gClient.actions.push_back(Text("use %d %d", slot, mode)); };
    hooks.sendInteract = [](int value) { gClient.actions.push_back(Text("interact %d", value)); };
    hooks.requestMasterLevel = [](int level) { gClient.actions.push_back(Text("master %d", level)); };
    return hooks;
}

// The history line SetUp adds, to count the lines added after it.
constexpr char kHistoryMark[] = "history mark";

// The newest history line has index 0, so the index of the mark equals the number of lines added
// after it: with the mark at index 1, one line was added. The search stops at the newest mark,
// which keeps lines from earlier cases out of the count.
int HistoryLinesSinceMark() {
    const CommandHistoryList& history = CommandHistory();
    for (std::size_t i = 0; i < history.size(); ++i)
        if (std::strcmp(history[i].text, kHistoryMark) == 0) return static_cast<int>(i);
    // Without a mark in the list, every line in it counts as new.
    return static_cast<int>(history.size());
}

class ChatCommandTest : public ::testing::Test {
protected:
    // DispatchTable also calls this by hand before each row, so it must give a fresh start however
    // often it runs. It adds a new mark rather than emptying the history.
    void SetUp() override {
        gClient = ClientRecord{};
        SetCommandHooks(RecordingHooks());
        AddCommandHistory(kHistoryMark);
        RecordedInterfaceCommandCalls() = InterfaceCommandCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        RecordedInterfaceItemCalls() = InterfaceItemCalls{};
        ScreenSelection() = ScreenSelectionRecord{};
        ResetChatFilters();
    }
    void TearDown() override {
        // Default hooks replace the recording ones, so a later test does not write into gClient by
        // accident.
        SetCommandHooks(CommandHooks{});
        ResetChatFilters();
    }

    // Looks for a part of a line, so a case can name just the telling words of a longer message,
    // and other lines may be printed around it.
    static bool SaidSomething(const std::string& part) {
        for (const std::string& line : gClient.system) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it exists for
    // the whole test.
    SettingsFolder folder_;
};

// A typed line, what reaches the service, a system line it prints ("" for
// none looked for), a client action ("" for none) and whether the line
// enters the history.
struct DispatchCase {
    const char* line;
    // Empty means that nothing may be sent, which is checked; an empty says, by contrast, checks
    // nothing.
    const char* sent;
    const char* says;
    const char* action;
    bool history;
    // The defaults let a row stop after history. A row that needs a rule must also spell out the
    // connection before it, as in "true, 2, 1".
    int connection = 2;
    int rule = 0;
    int language = 0;
};

TEST_F(ChatCommandTest, DispatchTable) {
    // Several rows come in pairs that differ in one respect. "&mbu 5" is too short for the local
    // command and is sent as typed, while "&mbuy 3" is handled here and complains about the
    // missing merchant item. "&use 5 12" asks for slot 23 with mode 1 and "&use2 5 2" for slot 12
    // with mode 2, but "&use 4 2" and "&use 5 30" enter the history without any request. In "&gc
    // edit" the word "dues" is sent as "due", with a blank after it even at the end of the line.
    const DispatchCase cases[] = {
        {"&sit", "&sit", "", "", true},
        {"&q", "", "", "quit", false, 1},
        {"&QUIT", "", "", "quit", false, 1},
        {"&q", "&q", "", "", true, 2},
        {"&quit", "&quit", "", "", true, 2},
        {"&who", "&who", "", "", true},
        {"&played", "&played", "", "", true},
        {"&qtd", "", "", "quit desktop", false},
        {"&macro go", "", "To set a macro, use /macro <name> <text>", "", true},
        {"&macro a,b /say hi", "", "A macro's name cannot contain \",\" or \";\".", "", true},
        {"&macro go /say hi;there", "", "A macro's text cannot contain \";\".", "", true},
        {"&ignore Bob", "&ignore Bob", "[Bob] added to your Ignore List.", "", true},
        {"&filter", "&filter", "Your bad-word chat filters have been disabled.", "", true},
        {"&craft rur", "&craft rur", "", "", true, 2, 2},
        {"&craft rur", "", "Setting Craft Realm to Ruroro", "", true, 2, 1},
        {"&craft x", "", "Use: '/CRAFT ALB|HIB|MID' to set your crafting realm.", "", true, 2, 3},
        {"&gc edit 3 dues 5 gold", "&gc edit 3 due 5 gold", "", "", true},
        {"&gc edit 3 dues", "&gc edit 3 due ", "", "", true},
        {"&GC info", "&GC info", "", "", true},
        {"&help", "", "", "", false},
        {"&loc", "", "", "", false},
        {"&vidreset", "", "Clearing Video Card Memory.", "", false},
        {"&showsel", "", "sel: 0, 0, 0, val:-1", "", false},
        {"&mbu 5", "&mbu 5", "", "", true},
        {"&mbuy 3", "", "You must have a merchant item on your cursor to /mbuy something.", "", true},
        {"&mbuy 101", "", "You may only buy up to 100 items at a time.", "", true},
        {"&mbuy", "", "Use: /mbuy # (while holding a merchant item on your cursor)", "", true},
        {"&clientsl never", "", "ClientSleep Mode: Never", "", true},
        {"&clientsl never", "&clientsl never", "", "", true, 2, 0, 4},
        {"&clientsleep sometimes", "", "usage: /clientsleep never|minimized|background", "", true},
        {"&chatlog ../x", "", "Invalid chat log name - your name may not contain any special characters.", "", false},
        {"&sshot ab", "", "Use: /sshot <prefix>", "", true},
        {"&sshot shot", "", "Screenshot prefix set to: shot", "", true},
        {"&use 5 12", "", "", "use 23 1", true},
        {"&use2 5 2", "", "", "use 12 2", true},
        {"&use 4 2", "", "", "", true},
        {"&use 5 30", "", "", "", true},
        {"&master 3", "", "", "master 3", true},
        {"&master 12", "", "", "", true},
        {"&groundset", "", "Usage: /groundset <distance>", "", true},
        {"&vdestination 1 2", "", "You must be controlling a boat to use the /vdestination command.", "", false},
        {"&disembark", "", "You are not riding a boat!", "", true},
        {"&summon 1", "&summon 1", "", "", true},
        {"&rpfilter abcdefghijk x", "", "shorter than 10 characters", "", true},
        {"&rpfilter zzz", "", "Use: /rpfilter <text> <replacement text>", "", true},
        {"&rpfilteroff", "", "Your RpFilter is now disabled.", "", true},
        {"&effects s", "", "Your Spell Effects Toggle is set to: Self", "", true},
        {"&qbind 1 11", "", "Invalid bank/slot", "", true},
        {"&quickbar 2", "", "Usage: /quickbar [quickbar#(1-3)] [1/0(1=on, 0=off)]", "", true},
        {"&quickbar 4 1", "", "Invalid quickbar", "", true},
        {"&qbar 11", "", "Usage: /qbar [[bank#] [quickbar#(defaults to 1)]", "", true},
        {"&hidegraves", "", "You will no longer see other players' gravestones.", "", true},
        {"   ", "", "", "", false},
    };
    for (const DispatchCase& c : cases) {
        // Clears what the previous row left behind. It has to come before the three assignments
        // below, because it replaces gClient as a whole and would undo them.
        SetUp();
        gClient.connection = c.connection;
        gClient.rule = c.rule;
        gClient.language = c.language;
        RunChatCommand(c.line, true);
        SCOPED_TRACE(c.line);
        if (c.sent[0] != '\0') {
            // A fatal check, since the next line reads element 0. When it fails, the remaining
            // rows are not run.
            ASSERT_EQ(gClient.sent.size(), 1u);
            EXPECT_EQ(gClient.sent[0], c.sent);
        } else {
            // The streamed element is evaluated only when the check fails, that is, when there is
            // an element 0 to show.
            EXPECT_TRUE(gClient.sent.empty()) << gClient.sent[0];
        }
        if (c.says[0] != '\0') {
            EXPECT_TRUE(SaidSomething(c.says)) << (gClient.system.empty() ? "" : gClient.system[0]);
        }
        if (c.action[0] != '\0') {
            // Compares the whole list, so a second action would fail the row as well as a wrong
            // one.
            EXPECT_EQ(gClient.actions, std::vector<std::string>{c.action});
        } else {
            EXPECT_TRUE(gClient.actions.empty());
        }
        EXPECT_EQ(HistoryLinesSinceMark(), c.history ? 1 : 0);
    }
}

// The leading "&" is stored as "/", while doubled and trailing blanks stay as typed. The second
// argument decides whether the line is recorded: the call with false leaves the count at 1.
TEST_F(ChatCommandTest, HistoryRecordsTheLineWithASlash) {
    RunChatCommand("&sit  down ", true);
    EXPECT_STREQ(CommandHistory()[0].text, "/sit  down ");
    RunChatCommand("&sit", false);
    EXPECT_EQ(HistoryLinesSinceMark(), 1);
}

// The same command adds a name and then removes it, and case does not matter for the match: "BOB"
// is found as "Bob" and removed by "bob". The printed line and the text sent keep the spelling
// that was typed.
TEST_F(ChatCommandTest, IgnoreTogglesTheNameShowsTheListAndReachesTheService) {
    RunChatCommand("&ignore BOB", true);
    EXPECT_TRUE(IsIgnoredName("Bob"));
    EXPECT_STREQ(RecordedInterfaceInfoCalls().title, "Ignore List");
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 19);
    RunChatCommand("&ignore bob", true);
    EXPECT_FALSE(IsIgnoredName("Bob"));
    EXPECT_TRUE(SaidSomething("[bob] removed from your Ignore List."));
    EXPECT_EQ(gClient.sent, (std::vector<std::string>{"&ignore BOB", "&ignore bob"}));
}

TEST_F(ChatCommandTest, MerchantBuyTakesTheCountAfterTheNameOrAsAWord) {
    // The count may be attached to the name. In "&MBUY5 0" the attached 5 wins and the following 0
    // is not used.
    for (const char* line : {"&mbuy5", "&mbuy 5", "&MBUY5 0"}) {
        // The drag has to be set up again for each spelling, because a purchase cancels it by
        // setting the kind to -1. Slot 7 is the item number expected in "buy 7 5".
        RecordedInterfaceItemCalls().dragKind = 6;
        RecordedInterfaceItemCalls().dragSlot = 7;
        gClient.actions.clear();
        RunChatCommand(line, false);
        EXPECT_EQ(gClient.actions, std::vector<std::string>{"buy 7 5"}) << line;
        EXPECT_EQ(RecordedInterfaceItemCalls().dragKind, -1) << "the drag is cancelled";
    }
}

TEST_F(ChatCommandTest, TypedNumbersBeyondTheIntRangeAreHeldAtItsEnds) {
    // 4294967301 is 2^32 + 5: a number cut to 32 bits would buy 5 items.
    const struct {
        // The other values follow the same pattern: -4294967291 is 5 - 2^32 and would also be cut
        // to 5, 4294967298 would become bank 2, and -4294967293 would become slot 3. The number
        // with twenty nines does not fit in 64 bits either.
        const char* line;
        const char* says;
    } kCases[] = {
        {"&mbuy 4294967301", "You may only buy up to 100 items at a time."},
        {"&mbuy4294967301", "You may only buy up to 100 items at a time."},
        {"&mbuy 99999999999999999999", "You may only buy up to 100 items at a time."},
        {"&mbuy -4294967291", "Use: /mbuy #"},
        {"&mbuy garbage", "Use: /mbuy #"},
        {"&qbind 4294967298 3", "Invalid bank/slot"},
        {"&qbind 2 -4294967293", "Invalid bank/slot"},
        {"&quickbar 4294967298 1", "Invalid quickbar"},
    };
    for (const auto& kCase : kCases) {
        // With a merchant item on the cursor the refusal can come only from the number; without
        // it, the message about the missing item could appear instead.
        RecordedInterfaceItemCalls().dragKind = 6;
        RecordedInterfaceItemCalls().dragSlot = 7;
        // Cleared so that the bank check at the end of the loop sees what this line did. A
        // rejected &qbind must leave the bank at 0 and so record no key press.
        Input().pendingQuickBind = {};
        gClient = ClientRecord{};
        RunChatCommand(kCase.line, false);
        EXPECT_TRUE(gClient.actions.empty()) << kCase.line;
        EXPECT_TRUE(SaidSomething(kCase.says)) << kCase.line;
        EXPECT_EQ(Input().pendingQuickBind.bank, 0) << kCase.line;
    }
}

// Selection value 41 reaches delve unchanged, whereas value 0 becomes slot 10 for use and 50010,
// which is 50000 + 10, for interact. The fourth command runs with selection kind 4 and adds
// nothing, hence three actions for four commands.
TEST_F(ChatCommandTest, SelectionCommandsMapTheInventorySlot) {
    ScreenSelection() = {5, 41};
    RunChatCommand("&delve", false);
    ScreenSelection() = {5, 0};
    RunChatCommand("&interact", false);
    RunChatCommand("&use", false);
    ScreenSelection() = {4, 0};
    RunChatCommand("&delve", false);
    EXPECT_EQ(gClient.actions, (std::vector<std::string>{"delve 1 41", "interact 50010", "use 10 1"}));
}

TEST_F(ChatCommandTest, QuickBindCommands) {
    RunChatCommand("&qbind 2 3", false);
    EXPECT_EQ(Input().pendingQuickBind.bank, 2);
    EXPECT_EQ(Input().pendingQuickBind.slot, 3);
    // No quickbar was typed, so the first one is taken.
    EXPECT_EQ(Input().pendingQuickBind.quickbar, 1);
    EXPECT_TRUE(SaidSomething("Recording Next Keypress for bank 2 slot 3 quickbar 1."));
    // Stores a binding first, so that "&qunbind ALL" has something to clear.
    SetQuickBind(0, 1, 0, 65, 0);
    RunChatCommand("&qunbind ALL", false);
    for (const QuickBindEntry& entry : Input().quickBinds) EXPECT_EQ(entry.key, 0);
    RunChatCommand("&quickbar 0 0", false);
    EXPECT_EQ(RecordedInterfaceCommandCalls().quickbarEnabled[0], 0) << "quickbar 0 acts on quickbar 1";
    // Typed banks and quickbars count from 1 and reach the interface counted from 0: "&qbar3"
    // gives bank 2 on quickbar 0, and "&qbar 4 2" gives bank 3 on quickbar 1.
    RunChatCommand("&qbar3", false);
    EXPECT_EQ(RecordedInterfaceCommandCalls().lastBank, 2);
    EXPECT_EQ(RecordedInterfaceCommandCalls().lastBankQuickbar, 0);
    RunChatCommand("&qbar 4 2", false);
    EXPECT_EQ(RecordedInterfaceCommandCalls().lastBank, 3);
    EXPECT_EQ(RecordedInterfaceCommandCalls().lastBankQuickbar, 1);
}

// An unknown word leaves the flag as it was, 3 for Group, and prints the setting before the usage
// line. A known word changes it: "none" gives 2.
TEST_F(ChatCommandTest, EffectsWithoutAMatchPrintsTheCurrentSettingAndUsage) {
    SetEffectsFlag(3);
    RunChatCommand("&effects x", false);
    EXPECT_EQ(gClient.system, (std::vector<std::string>{"Your Spell Effects Toggle is set to: Group",
                                                        "Use /EFFECTS ALL | SELF | GROUP | NONE to set."}));
    EXPECT_EQ(EffectsFlag(), 3);
    RunChatCommand("&effects none", false);
    EXPECT_EQ(EffectsFlag(), 2);
}

// The recorder keeps just the last window and show value, so each command has to be checked before
// the next one overwrites them.
TEST_F(ChatCommandTest, WindowTogglesFollowTheShownState) {
    RunChatCommand("&map", false);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 52);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1);
    RunChatCommand("&quiver", false);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 44);
    RunChatCommand("&keyboard", false);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 53);
    RunChatCommand("&help", false);
    EXPECT_STREQ(RecordedInterfaceHelpCalls().lastTitle, "Help");
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 16);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1);
    // The macro text is the rest of the line after the name, not words joined again, so the two
    // blanks before "there" survive.
    RunChatCommand("&macro go /say hello  there", false);
    EXPECT_STREQ(RecordedInterfaceCommandCalls().lastMacroName, "go");
    EXPECT_STREQ(RecordedInterfaceCommandCalls().lastMacroText, "/say hello  there");
}

TEST_F(ChatCommandTest, WordsKeepSixtyCharactersAndTheirPlaceInTheLine) {
    const std::string longWord(70, 'w');
    const std::string line = "&say  " + longWord + " tail";
    CommandWord words[kCommandWords];
    // The two blanks after "&say" do not make an empty word, so the count is 3.
    ASSERT_EQ(SplitCommandWords(line.c_str(), words, kCommandWords), 3);
    EXPECT_EQ(std::string(words[1].text), std::string(60, 'w'));
    // Only the copy in text is cut to 60 characters; Rest gives the line from that word onward
    // with its full 70.
    EXPECT_EQ(std::string(words[1].Rest()), longWord + " tail");
    EXPECT_STREQ(words[2].text, "tail");
    // Entries past the last word found can still be asked for their rest, which is then empty.
    EXPECT_STREQ(words[5].Rest(), "");
    CommandWord few[2];
    // The array size limits the split: the third word is dropped and the count is 2, not 3.
    EXPECT_EQ(SplitCommandWords("a b c", few, 2), 2);
}

// The first argument is the shortest accepted length, here 1, and case is ignored. Language 4
// overrides that minimum, so "R" stops matching while "RUR" still does.
TEST_F(ChatCommandTest, PrefixMatchingWithLanguageFourNeedsTheWholeName) {
    EXPECT_TRUE(MatchCommandPrefix(1, "R", "rur"));
    gClient.language = 4;
    EXPECT_FALSE(MatchCommandPrefix(1, "R", "rur"));
    EXPECT_TRUE(MatchCommandPrefix(1, "RUR", "rur"));
}

// A full turn is 4096 units and the result is turned by 180 degrees: 1024 is 90 degrees and gives
// 270, and 2048 gives 360, which wraps to 0. Fractions are dropped: 4095 is about 359.9, which
// becomes 179.9 and then 179.
TEST_F(ChatCommandTest, LocationDirection) {
    EXPECT_EQ(LocationDirection(0), 180);
    EXPECT_EQ(LocationDirection(2048), 0);
    EXPECT_EQ(LocationDirection(1024), 270);
    EXPECT_EQ(LocationDirection(4095), 179);
}

}  // namespace
