#include <gtest/gtest.h>

#include <algorithm>

#include "client/net/link_settings.h"
#include "client/session/world/world_frame.h"
#include "client/session/world_session.h"
#include "game/state/player/player_session.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/fresh_player_session.h"

namespace {

// Frames with no target selected, so that the 250 ms step sends nothing of
// its own unless a test selects one.
class WorldFrame : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        FreshPlayerSession();
    }
};

constexpr std::uint64_t kTicksPerMs = 10;

TEST_F(WorldFrame, AVeryLongFirstFrameRunsEveryPeriodicStepOnce) {
    PlayerMotion motion;
    Session().records.motion = &motion;
    FrameCountdowns counts;
    counts.frames = 42;
    const FrameWork work = RunFrameCountdowns(counts, 600000 * kTicksPerMs, &state_);
    EXPECT_TRUE(work.interaction);
    EXPECT_TRUE(work.position);
    EXPECT_TRUE(work.sweep);
    EXPECT_TRUE(RunSecondCountdown(counts, 600000 * kTicksPerMs));
    EXPECT_EQ(FramesLastSecond, 42);
    EXPECT_EQ(counts.frames, 1);
    EXPECT_EQ(counts.position, 500);
    EXPECT_EQ(counts.sweep, 5000);
    EXPECT_EQ(counts.second, 1000);
    // One position report; the sweep may add its own request when an earlier
    // frame left the player in another cell.
    const auto frames = TakeSentFrames();
    const auto reports = std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f.code == 169; });
    EXPECT_EQ(reports, 1);
    for (const auto& frame : frames) EXPECT_TRUE(frame.code == 169 || frame.code == 165) << frame.code;

    const FrameWork next = RunFrameCountdowns(counts, 1 * kTicksPerMs, &state_);
    EXPECT_FALSE(next.interaction || next.position || next.sweep);
    Session().records.motion = nullptr;
}

TEST_F(WorldFrame, CountdownsFireWhenTheyGoBelowZeroAndTheInteractionStepAtItsPeriod) {
    FrameCountdowns counts;
    int interactions = 0;
    int positions = 0;
    // 100 frames of 10 ms: the 250 ms step four times, the 500 ms report once
    // 500 ms have passed and the countdown went below 0.
    for (int frame = 0; frame < 100; ++frame) {
        const FrameWork work = RunFrameCountdowns(counts, 10 * kTicksPerMs, &state_);
        interactions += work.interaction ? 1 : 0;
        positions += work.position ? 1 : 0;
    }
    EXPECT_EQ(interactions, 4);
    EXPECT_EQ(positions, 1);
}

TEST_F(WorldFrame, TheInteractionStepDropsATargetWhoseObjectIsGone) {
    ConnectionMode = kConnectionOffline;
    Session().selection.currentTarget = 7;  // a slot that holds no object
    FrameCountdowns counts;
    RunFrameCountdowns(counts, 200 * kTicksPerMs, &state_);
    EXPECT_EQ(Session().selection.currentTarget, 7) << "not before 250 ms";
    RunFrameCountdowns(counts, 50 * kTicksPerMs, &state_);
    EXPECT_EQ(Session().selection.currentTarget, 0);
}

TEST_F(WorldFrame, OfflineFramesSkipTheReportsAndTheSweep) {
    ConnectionMode = kConnectionOffline;
    FrameCountdowns counts;
    const FrameWork work = RunFrameCountdowns(counts, 10000 * kTicksPerMs, &state_);
    EXPECT_TRUE(work.interaction);
    EXPECT_FALSE(work.position);
    EXPECT_FALSE(work.sweep);
    EXPECT_EQ(counts.position, 500);
    EXPECT_TRUE(TakeSentFrames().empty());
}

}  // namespace
