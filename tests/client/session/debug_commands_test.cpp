/*
 * Runs debug commands as typed text and checks what they cause. Jumps and played-back lines appear
 * as sent text frames, while mode, clock and read-file commands change global state that is read
 * directly. The fixture grants the privilege, places the client in the world and installs three
 * jump points. Reading the sent commands also drains them, so a check sees only what was sent
 * since the previous one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/session/debug_commands.h"
#include "client/session/world/read_file_playback.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/state/records/game_records.h"
#include "game/world/update/world_frame.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/client/session/world_install.h"

namespace {

// The command text starts this many bytes into the payload.
constexpr int kTextHeader = 8;

class DebugCommands : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Replies().account.privilegedAccount = 1;
        DebugCommandMode = 0;
        StartupTables().jumpPoints = {};
        // Two names begin with "cam" and one with "cots", which gives the ambiguous and the single
        // match. Only Camber Hills has a second zone, 111, for the m suffix to choose.
        AddPoint(1, "Camlann", 10, 0);
        AddPoint(2, "Camber Hills", 11, 111);
        AddPoint(3, "Cotswold", 12, 0);
        // Drops frames sent during set-up so that the first check sees only its own command.
        TakeSentFrames();
    }
    void TearDown() override {
        Replies().account.privilegedAccount = 0;
        StartupTables().jumpPoints = {};
        // Playback outlives the test body, so a file still open must not carry over into the next
        // test.
        ClosePlaybackReadFile();
        ProtocolTest::TearDown();
    }
    static void AddPoint(int index, const char* name, int zone, int zoneM) {
        JumpPoint& point = StartupTables().jumpPoints[static_cast<std::size_t>(index)];
        // A name longer than the field is cut and still ends in a 0 byte.
        std::snprintf(point.name, sizeof point.name, "%s", name);
        point.zone = zone;
        point.zoneM = zoneM;
        point.x = 1;
        point.y = 2;
        point.z = 3;
        point.heading = 4;
    }
    static std::vector<std::string> SentCommands() {
        std::vector<std::string> sent;
        for (const SentFrame& frame : TakeSentFrames()) {
            // Other message codes are ignored. The text is read up to its first 0 byte, so the
            // payload must contain one after the header.
            if (frame.code == 175) sent.emplace_back(reinterpret_cast<const char*>(frame.payload.data() + kTextHeader));
        }
        return sent;
    }
};

TEST_F(DebugCommands, JumpsByExactNameOrOnlyMatchAndListsSeveral) {
    RunDebugCommand("j camlann");
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"]jump 10 1 2 3 4"});
    // The quotes keep the two words together as one name, and m selects zone 111 in place of 11.
    RunDebugCommand("j \"Camber Hills\" m");
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"]jump 111 1 2 3 4"}) << "quoted words keep their blanks";
    RunDebugCommand("j cots");
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"]jump 12 1 2 3 4"}) << "the only match is jumped to";
    RunDebugCommand("j cam");
    EXPECT_TRUE(SentCommands().empty()) << "two matches are listed, not jumped to";
    RunDebugCommand("j nowhere");
    EXPECT_TRUE(SentCommands().empty());
    Client().run.gameState = kStateJoin;
    RunDebugCommand("j camlann");
    EXPECT_TRUE(SentCommands().empty()) << "jumps act only in the world";
}

TEST_F(DebugCommands, ModeWordsSetTheCommandMode) {
    struct Case {
        const char* command;
        int before;
        int after;
    };
    // The starting mode differs from the result wherever a change is expected. Unknown words are
    // not all alike: "d other" keeps mode 2, while "d zz" and a bare "d" reset it to 0. "d x" sets
    // 3, but "d x run" leaves the mode as it was.
    const Case cases[] = {
        {"d on", 0, 1},  {"d off", 1, 0},   {"d other", 2, 2}, {"d full", 0, 2}, {"d fast", 0, 1},
        {"d show", 0, 3}, {"d x", 0, 3},    {"d x run", 1, 1}, {"d zz", 2, 0},   {"d", 2, 0},
        {"du on", 0, 0},  {"f", 0, 3},
    };
    for (const Case& c : cases) {
        DebugCommandMode = c.before;
        RunDebugCommand(c.command);
        EXPECT_EQ(DebugCommandMode, c.after) << c.command;
    }
    // With the privilege these two commands would set modes 1 and 3, so a mode still at 0 shows
    // that both were refused.
    Replies().account.privilegedAccount = 0;
    DebugCommandMode = 0;
    RunDebugCommand("d on");
    RunDebugCommand("f");
    EXPECT_EQ(DebugCommandMode, 0) << "without the privilege mode commands do nothing";
}

TEST_F(DebugCommands, TimeOfDayFromHoursAndMinutes) {
    RunDebugCommand("t 1430");
    // The last two digits are minutes: 1430 is 14 hours and 30 minutes, or 52200 seconds.
    EXPECT_FLOAT_EQ(WorldFrame().clockTime, 14 * 3600 + 30 * 60);
    EXPECT_FLOAT_EQ(WorldFrame().displayedTime, WorldFrame().clockTime);
    RunDebugCommand("t r 120");
    EXPECT_FLOAT_EQ(WorldFrame().timeRate, 120.0f);
    RunDebugCommand("t s");
    EXPECT_EQ(WorldFrame().clockEnabled, 0);
    RunDebugCommand("t g");
    EXPECT_EQ(WorldFrame().clockEnabled, 1);
    // The world clock is shared state that the fixture does not reset in its own code, so the test
    // restores it.
    WorldFrame() = WorldFrameState{};
}

TEST_F(DebugCommands, ReadFileCommandsOpenPlaybackAndCloseTheLastFirst) {
    WorldInstall install("");
    install.Write("first.txt", "&one\n");
    install.Write("second.txt", "&two\n");
    RunDebugCommand("read first.txt");
    EXPECT_TRUE(IsPlaybackReadFileOpen());
    RunDebugCommand("read second.txt");
    EXPECT_TRUE(IsPlaybackReadFileOpen());
    PlaybackReadFile(333);
    // The second file's line shows that opening it replaced the first.
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"&two"});
    RunDebugCommand("read missing.txt");
    // The file that was playing is closed even though the new one cannot be opened.
    EXPECT_FALSE(IsPlaybackReadFileOpen());
    RunDebugCommand("region");
    // Nothing is open at this point and first.txt exists, so treating the word as a file command
    // would show up in the check below.
    RunDebugCommand("ruleset first.txt");
    EXPECT_FALSE(IsPlaybackReadFileOpen()) << "reserved words open nothing";
}

}  // namespace
