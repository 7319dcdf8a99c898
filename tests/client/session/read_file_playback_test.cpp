/*
 * Checks the playback of a command file, which sends its lines to the service one at a time as the
 * frame time passes. A test writes a small file, opens it, feeds milliseconds to PlaybackReadFile
 * and looks at the frames that were sent. The open file is shared state, so a test that stops
 * early closes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/session/world/read_file_playback.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/client/session/world_install.h"

namespace {

using ReadFilePlayback = ProtocolTest;

// Bytes that come before the text in the payload.
constexpr int kTextHeader = 8;

std::vector<std::string> PlayToTheEnd() {
    std::vector<std::string> sent;
    // The limit of 50 steps ends the loop even if the file never closes.
    for (int step = 0; step < 50 && IsPlaybackReadFileOpen(); ++step) {
        // 333 is the shortest time that releases a line, so each step can send one.
        PlaybackReadFile(333);
        for (const SentFrame& frame : TakeSentFrames()) {
            EXPECT_EQ(frame.code, 175);
            sent.emplace_back(reinterpret_cast<const char*>(frame.payload.data() + kTextHeader));
        }
    }
    return sent;
}

TEST_F(ReadFilePlayback, SkipsCommentsAndEmptyLinesAndEndsLinesAtTwoAtSigns) {
    WorldInstall install("");
    install.Write("commands.txt", "&one\n;&skipped\n\n&two\tparts@@&three\r\n]four@\n");
    ASSERT_TRUE(OpenPlaybackReadFile("commands.txt"));
    // The tab becomes a space, "@@" splits one line into two, the carriage return is dropped and
    // the single "@" stays.
    EXPECT_EQ(PlayToTheEnd(), (std::vector<std::string>{"&one", "&two parts", "&three", "]four@"}));
    EXPECT_FALSE(IsPlaybackReadFileOpen());
}

TEST_F(ReadFilePlayback, ALineWaitsForMoreThan332Milliseconds) {
    WorldInstall install("");
    install.Write("commands.txt", "&one\n&two\n");
    ASSERT_TRUE(OpenPlaybackReadFile("commands.txt"));
    PlaybackReadFile(332);
    EXPECT_TRUE(TakeSentFrames().empty());
    // The times add up: 332 + 1 = 333 passes the limit.
    PlaybackReadFile(1);
    EXPECT_EQ(TakeSentFrames().size(), 1u);
    // The wait starts again after a line is sent, so 200 is too short for the second one.
    PlaybackReadFile(200);
    EXPECT_TRUE(TakeSentFrames().empty());
    ClosePlaybackReadFile();
}

TEST_F(ReadFilePlayback, AVeryLongFrameSendsOneLineAndTheNextWaitsItsTurn) {
    WorldInstall install("");
    install.Write("commands.txt", "&one\n&two\n");
    ASSERT_TRUE(OpenPlaybackReadFile("commands.txt"));
    PlaybackReadFile(100);
    EXPECT_TRUE(TakeSentFrames().empty());
    // Added to the 100 already waiting, this exceeds the largest 32-bit int; still exactly one
    // line goes out.
    PlaybackReadFile(2147483647);
    EXPECT_EQ(TakeSentFrames().size(), 1u);
    PlaybackReadFile(-5);
    EXPECT_TRUE(TakeSentFrames().empty());
    ClosePlaybackReadFile();
}

TEST_F(ReadFilePlayback, ALongLineIsSentInPiecesOf1199Characters) {
    WorldInstall install("");
    // 1501 characters with the '&'. The first piece takes 1199 of them and leaves 302 x's.
    install.Write("commands.txt", "&" + std::string(1500, 'x') + "\n");
    ASSERT_TRUE(OpenPlaybackReadFile("commands.txt"));
    // The rest of the line comes next; it does not begin with '&' or ']' and
    // so is not sent.
    const auto sent = PlayToTheEnd();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 1199u);
}

TEST_F(ReadFilePlayback, AMissingFileOpensNothing) {
    WorldInstall install("");
    EXPECT_FALSE(OpenPlaybackReadFile("absent.txt"));
    // Without an open file even a long enough time sends nothing.
    PlaybackReadFile(1000);
    EXPECT_TRUE(TakeSentFrames().empty());
}

}  // namespace
