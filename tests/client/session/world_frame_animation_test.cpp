#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "client/session/world/world_frame.h"
#include "client/session/world_session.h"
#include "engine/start/ni_engine_start.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/figures/objects/animated_objects.h"
#include "util/time/clock.h"

namespace {

class WorldFrameAnimation : public AnimatedObjects {
protected:
    // Figures are engine objects: the engine runs while the suite does.
    static void SetUpTestSuite() {
        NiStartEngine();
        AnimatedObjects::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        AnimatedObjects::TearDownTestSuite();
        NiStopEngine();
    }
    void SetUp() override {
        AnimatedObjects::SetUp();
        InitTimer();  // the world update times its frames on the game clock
    }
    void TearDown() override {
        FramesLastSecond = 0;
        AnimatedObjects::TearDown();
    }
};

// At 8 frames a second a figure 1200 units away animates on every 4th frame
// of the current second (its id's share) and catches up the time it skipped.
TEST_F(WorldFrameAnimation, FarFiguresAnimateOnTheirShareOfTheFramesAndCatchUp) {
    FramesLastSecond = 8;
    const std::int32_t id = BuiltCreature(1200.0f);
    const GameObject& object = GetGameObject(id);
    FrameCountdowns counts;
    UpdateWorldFrame(counts, &player_);  // the frame clock starts
    counts.frames = 1;
    int animated = 0;
    int mostKept = 0;
    for (int frame = 0; frame < 12; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        UpdateWorldFrame(counts, &player_);
        ++counts.frames;
        ASSERT_NE(object.figureId, 0) << "the figure stays in view";
        const bool animatesNow = static_cast<std::uint32_t>(counts.frames - 1) % 4 == static_cast<std::uint32_t>(id) % 4;
        EXPECT_EQ(object.animAccumulator == 0, animatesNow) << "frame " << counts.frames - 1;
        animated += object.animAccumulator == 0 ? 1 : 0;
        mostKept = std::max(mostKept, object.animAccumulator);
    }
    EXPECT_EQ(animated, 3);
    EXPECT_GT(mostKept, 0) << "skipped frames keep their time";
    EXPECT_LT(mostKept, 10000) << "and hand it on within four frames";
}

}  // namespace
