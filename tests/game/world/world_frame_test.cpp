// The world frame's clock, fog and temperature steps.

#include <gtest/gtest.h>

#include "game/world/update/world_frame.h"

namespace {

// An elapsed time of 1.0 moves the clock on by 60 s at noon and by 75 s at 20:00.
TEST(WorldClock, RunsFasterAtNight) {
    WorldFrameState state;
    state.clockTime = 12.0f * 3600.0f;
    AdvanceClock(state, 1.0f);
    EXPECT_FLOAT_EQ(state.clockTime, 12.0f * 3600.0f + 60.0f);
    state.clockTime = 20.0f * 3600.0f;
    AdvanceClock(state, 1.0f);
    EXPECT_FLOAT_EQ(state.clockTime, 20.0f * 3600.0f + 75.0f);
    // Ten seconds before the day ends, the 75 s night step wraps and keeps its remainder: 75 - 10
    // = 65.
    state.clockTime = kDaySeconds - 10.0f;
    AdvanceClock(state, 1.0f);
    EXPECT_FLOAT_EQ(state.clockTime, 65.0f);
    state.clockTime = 100.0f;
    AdvanceClock(state, 0.0f);
    EXPECT_FLOAT_EQ(state.clockTime, 100.0f);
}

TEST(WorldClock, TheDisplayedTimeTakesTheShortWayAndNeverOvershoots) {
    WorldFrameState state;
    state.frameInterval = 100;  // 10 ms: at most 100 x 60 x 0.025 = 150 s
    // From 86340 to 60 is 120 s across midnight but 86280 s the other way; 120 is within the limit
    // of 150, so the move lands on the target.
    state.displayedTime = 86340.0f;
    MoveDisplayedTime(state, 60.0f);
    EXPECT_FLOAT_EQ(state.displayedTime, 60.0f);  // forwards across midnight, 120 s
    state.displayedTime = 60.0f;
    MoveDisplayedTime(state, 86340.0f);
    EXPECT_FLOAT_EQ(state.displayedTime, 86340.0f);  // backwards
    state.displayedTime = 1000.0f;
    MoveDisplayedTime(state, 5000.0f);
    EXPECT_FLOAT_EQ(state.displayedTime, 1150.0f);
    state.frameInterval = 0;
    MoveDisplayedTime(state, 5000.0f);
    EXPECT_FLOAT_EQ(state.displayedTime, 1150.0f);
}

// The expected fog adds the storm's share of what is missing to 100: 40 + 60 x 50 / 100 = 70.
// Under water it is 100, where storm 80 alone would give 82. A near far distance is kept: 3000
// stays, 12000 drops to 8000.
TEST(WorldFog, StormsThickenAndWaterCloses) {
    const struct {
        int storm;
        bool underwater;
        int fog, far, expectedFog, expectedFar;
    } cases[] = {
        {50, false, 40, 12000, 70, 8000}, {50, false, 40, 3000, 70, 3000}, {0, false, 40, 30000, 40, 30000},
        {80, true, 10, 30000, 100, 6000}, {100, false, 0, 9000, 100, 4000},
    };
    for (const auto& c : cases) {
        int fog = c.fog;
        int far = c.far;
        ApplyStormFog(c.storm, c.underwater, &fog, &far);
        EXPECT_EQ(fog, c.expectedFog);
        EXPECT_EQ(far, c.expectedFar);
    }
}

// The result turns true when a new whole degree is reached: 40.5 gives false, 41.0 true.
TEST(WorldTemperature, DriftsOneDegreePerSecond) {
    WorldFrameState state;
    state.temperature = 40.0f;
    EXPECT_FALSE(StepTemperature(state, 45.0f, 0.5f));
    EXPECT_FLOAT_EQ(state.temperature, 40.5f);
    EXPECT_TRUE(StepTemperature(state, 45.0f, 0.5f));
    // Three seconds allow 3 degrees, but the target 0.2 away ends the drift.
    EXPECT_FALSE(StepTemperature(state, 41.2f, 3.0f));
    EXPECT_FLOAT_EQ(state.temperature, 41.2f);
    EXPECT_FALSE(StepTemperature(state, 41.2f, 1.0f));
}

}  // namespace
