/*
 * Runs the player's water handling against a one-player object table and a zone that covers the
 * whole world. WaterSurfaceSound is tested alone from a table. UpdateWaterState and
 * RaisePlayerToFloor run through the WaterState fixture, which gives the session pointers to its
 * own records. Results are read back from the session's timers and step flags and from recorded
 * figure display calls, so no figure is needed.
 */
#include "game/play/motion/water_state.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/support/recorded_figure_calls.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

namespace {

// The flag is passed by reference and is both input and output: each row gives the side the player
// was on before and expects the side after. Only a change of side can sound, and wading mutes the
// sound but not the change.
TEST(WaterSurfaceSound, CrossingTheSurfaceSoundsOnceEachWayAndWadingStaysSilent) {
    struct Case {
        bool below;
        float z;
        float water;
        bool wading;
        int sound;
        bool belowAfter;
    };
    const Case cases[] = {
        {false, 10.0f, 0.0f, false, 0, false},                   // dry stays dry
        {false, 0.0f, 0.0f, false, kEnterWaterSound, true},      // at the surface counts as in
        {true, -50.0f, 0.0f, false, 0, true},                    // still under
        {true, 0.5f, 0.0f, false, kLeaveWaterSound, false},      // out again
        {false, -10.0f, 0.0f, true, 0, true},                    // wading in: silent, but remembered
        {true, 1.0f, 0.0f, true, 0, false},                      // wading out: silent
    };
    for (const Case& c : cases) {
        bool below = c.below;
        EXPECT_EQ(WaterSurfaceSound(c.z, c.water, c.wading, below), c.sound) << c.z;
        EXPECT_EQ(below, c.belowAfter) << c.z;
    }
}

class WaterState : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        FreshPlayerSession();
        // Set after FreshPlayerSession and cleared again in TearDown, because the record is a
        // member of the fixture and does not outlive the test.
        Session().records.motion = &motion_;
        own_ = CreateGameObject(kPlayerFigureKind);
        GameObject& own = GetGameObject(own_);
        own.figureId = 7;
        own.size = 60;
        MarkGameObjectInUse(own_);
        state_.ownObjectId = own_;
        motion_.z = 20.0f;
    }
    void TearDown() override {
        ResetZoneWorld(0);
        FreeGameObjectTable();
        Session().records.motion = nullptr;
        FreshPlayerSession();
    }

    PlayerState state_;
    PlayerMotion motion_;
    std::int32_t own_ = 0;
};

// Time is passed in tenths of a millisecond: 160 takes 16 ms off, so 20 becomes 4 and the next
// step stops at 0 instead of going negative. The plate is moved only in the step that reaches 0.
TEST_F(WaterState, TheDeathFreezeRunsOutOnceAndPutsThePlateBackOverTheHead) {
    Session().controlTimers.deathFreeze = 20;  // ms
    const int before = RecordedFigureDisplayCalls().offsetHeightCalls;
    UpdateWaterState(state_, motion_, 160);  // 16 ms
    EXPECT_EQ(Session().controlTimers.deathFreeze, 4);
    EXPECT_EQ(RecordedFigureDisplayCalls().offsetHeightCalls, before);
    UpdateWaterState(state_, motion_, 160);
    EXPECT_EQ(Session().controlTimers.deathFreeze, 0);
    EXPECT_EQ(RecordedFigureDisplayCalls().offsetHeightCalls, before + 1);
    EXPECT_EQ(RecordedFigureDisplayCalls().lastOffsetFigure, 7);
    EXPECT_FLOAT_EQ(RecordedFigureDisplayCalls().lastOffsetHeight, 75.0f);  // no creature row
    UpdateWaterState(state_, motion_, 160);
    EXPECT_EQ(RecordedFigureDisplayCalls().offsetHeightCalls, before + 1);

    // With a creature number set, the height comes from the object's size: 60 / 2 = 30.
    GetGameObject(own_).monsterId = 3;
    Session().controlTimers.deathFreeze = 1;
    UpdateWaterState(state_, motion_, 160);
    EXPECT_FLOAT_EQ(RecordedFigureDisplayCalls().lastOffsetHeight, 30.0f);  // half its size
}

TEST_F(WaterState, DivingAndSurfacingAreRemembered) {
    motion_.z = -100.0f;
    motion_.underWater = 1;
    UpdateWaterState(state_, motion_, 160);
    EXPECT_EQ(Session().controlStep.belowWaterSurface, 1);
    EXPECT_EQ(Session().controlStep.divingBefore, 1);
    motion_.z = 5.0f;
    motion_.underWater = 0;
    UpdateWaterState(state_, motion_, 160);
    EXPECT_EQ(Session().controlStep.belowWaterSurface, 0);
    EXPECT_EQ(Session().controlStep.divingBefore, 0);
}

// The floor here is at 0. The return value tells whether the player was moved, and a missing
// motion record counts as not moved.
TEST_F(WaterState, ThePlayerIsRaisedToTheFloorOnlyFromBelow) {
    motion_.z = -12.5f;
    EXPECT_EQ(RaisePlayerToFloor(), 1);
    EXPECT_FLOAT_EQ(motion_.z, 0.0f);
    motion_.z = 40.0f;
    EXPECT_EQ(RaisePlayerToFloor(), 0);
    EXPECT_FLOAT_EQ(motion_.z, 40.0f);
    Session().records.motion = nullptr;
    EXPECT_EQ(RaisePlayerToFloor(), 0);
}

}  // namespace
