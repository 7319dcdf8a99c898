/*
 * Checks when steep ground takes the player's speed away and when the speed is left alone. The
 * fixture builds one cell, half flat and half ramp, connects the session to its own state and
 * motion records, and stands the player on the ramp. The tests then vary heading, position or one
 * condition at a time and read the returned speed and, in most checks, the steep flag.
 */
#include "game/play/motion/steep_ground.h"

#include <gtest/gtest.h>

#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/fresh_player_session.h"

namespace {

constexpr int kSpeed = 200;

// One marchfall cell at the world's corner whose samples are all marked too
// steep: flat in its western half, a ramp rising 2 units per unit northwards
// (+y) in its eastern half.
class SteepGround : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        ClearZoneCells();
        ZoneSlot slot;
        slot.loaded = 1;
        slot.zoneId = 1;
        SetZoneSlot(0, slot);
        ZoneCell cell;
        for (int x = 0; x < kCellSamples; ++x) {
            cell.steepness[x] = 0xFFFFFFFFu;
            for (int y = 0; y < kCellSamples; ++y) {
                // A step of 512 per sample at 2 units per unit puts the samples 256 units apart.
                // StandAt uses the same slope, so y 3000 on the ramp gives z 6000.
                cell.heights[x][y] = static_cast<std::uint16_t>(x < kCellSamples / 2 ? 100 : 512 * y);
            }
        }
        SetZoneCell(0, 0, 0, cell);
        Zones().regionFlags.marchfall = 1;
        state_.ownObjectId = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(state_.ownObjectId);
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        StandAt(6000.0f, 3000.0f);
    }
    void TearDown() override {
        // The session outlives the fixture, so its pointers to state_ and motion_ are dropped
        // before those members die.
        Session().records = PlayerRecords{};
        Zones().regionFlags.marchfall = 0;
        ClearZoneCells();
        FreeGameObjectTable();
        FreshPlayerSession();
    }
    void StandAt(float x, float y) {
        motion_.x = x;
        motion_.y = y;
        motion_.z = x < 4096.0f ? 100.0f : 2.0f * y;
    }

    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(SteepGround, OnASteepRampOnlyTheWayStraightUpKeepsItsSpeed) {
    struct Case {
        int heading;
        int speed;
    };
    // Up the ramp the slope is far above 20 percent; across it the slope is 0
    // and down it negative: both stop the player.
    for (const Case c : {Case{2048, kSpeed}, Case{1024, 0}, Case{3072, 0}, Case{0, 0}}) {
        // Cleared first, so a 1 afterwards was set by this call, even for heading 2048 where the
        // speed is kept.
        Session().controlTimers.steep = 0;
        EXPECT_EQ(LimitSpeedOnSteepSlope(kSpeed, c.heading), c.speed) << c.heading;
        EXPECT_EQ(Session().controlTimers.steep, 1) << c.heading;
    }
}

TEST_F(SteepGround, EverywhereElseTheSpeedStaysAndTheFlagIsCleared) {
    const auto unchanged = [&](const char* why) {
        // Raised first to prove that the call clears it. Heading 1024 is one that the ramp stops,
        // so a kept speed comes from the condition under test.
        Session().controlTimers.steep = 1;
        EXPECT_EQ(LimitSpeedOnSteepSlope(kSpeed, 1024), kSpeed) << why;
        EXPECT_EQ(Session().controlTimers.steep, 0) << why;
    };
    GameObject& object = GetGameObject(state_.ownObjectId);
    object.nearGround = 1;
    unchanged("near a structure");
    object.nearGround = 0;
    state_.movementMode = kModeFlying;
    unchanged("flying");
    state_.movementMode = kModeNormal;
    motion_.z += 250.0f;
    unchanged("high above the terrain");
    motion_.z -= 250.0f;
    Zones().regionFlags.marchfall = 0;
    unchanged("outside the marchfall regions");
    Zones().regionFlags.marchfall = 1;
    Session().records.motion = nullptr;
    unchanged("outside the world");
    Session().records.motion = &motion_;
    StandAt(20000.0f, 3000.0f);
    unchanged("beyond the marked cell");
}

TEST_F(SteepGround, GentleGroundKeepsTheSpeedEvenWhereMarked) {
    StandAt(1000.0f, 3000.0f);
    // The ground is 100 high all around here, so the slope is 0 although the samples are marked; a
    // negative speed also passes through unchanged.
    EXPECT_EQ(LimitSpeedOnSteepSlope(kSpeed, 1024), kSpeed);
    EXPECT_EQ(LimitSpeedOnSteepSlope(-kSpeed, 0), -kSpeed);
}

}  // namespace
