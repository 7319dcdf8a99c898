/*
 * Checks height queries against water and floor, with both surfaces at 0 because no zone cells are
 * loaded. The fixture fills the global object table and points the session at its own state and
 * motion records; the queries read both by way of these globals. Objects are addressed by id,
 * while the player's own height comes from the motion record.
 */
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/water/water_queries.h"

#include <gtest/gtest.h>

namespace {

// Until zone cells load, the terrain and the water surface both lie at 0.
class WaterQueries : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        Session().records.state = &state_;
        Session().records.motion = &motion_;
    }
    // The records are members of the fixture, so the session must drop its pointers before they
    // are destroyed.
    void TearDown() override {
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
    }
    std::int32_t Object(std::int16_t kind, float z) {
        const std::int32_t id = CreateGameObject(kind);
        GetGameObject(id).z = z;
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(WaterQueries, DepthBandsAgainstTheSurface) {
    struct Case {
        float z;
        bool submerged, atSurface;
        int playerSubmersion;
    };
    // The bands meet at -36, which still counts as submerged; the surface band runs from just
    // above it up to and including 0.
    const Case cases[] = {{-40.0f, true, false, 1}, {-36.0f, true, false, 1}, {-35.9f, false, true, 0},
                          {0.0f, false, true, 0},   {0.5f, false, false, 0}};
    for (const Case& c : cases) {
        const std::int32_t id = Object(kCreatureKind, c.z);
        EXPECT_EQ(IsSubmerged(id), c.submerged) << c.z;
        EXPECT_EQ(IsAtWaterSurface(id), c.atSurface) << c.z;
        motion_.z = c.z;
        EXPECT_EQ(GetPlayerSubmersion(), c.playerSubmersion) << c.z;
        EXPECT_EQ(IsPlayerAtWaterSurface(), c.atSurface) << c.z;
    }
    // An object on a water structure counts as submerged whatever its height, here 10 above the
    // surface.
    const std::int32_t raft = Object(kGroundObjectKind, 10.0f);
    GetGameObject(raft).onWaterStructure = 1;
    EXPECT_TRUE(IsSubmerged(raft));
    EXPECT_FALSE(IsAtWaterSurface(raft));
}

TEST_F(WaterQueries, FiguresAreDrawnAtTheirHoverHeightAndLowPosturesHigher) {
    const std::int32_t player = Object(kPlayerFigureKind, 0.0f);
    GetGameObject(player).hoverHeight = 5.0f;
    EXPECT_EQ(GetFigureHeightOffset(player), 5.0f);
    // The posture adds 22 to the hover height of 5, and swimming cancels that addition.
    GetGameObject(player).posture = 1;
    EXPECT_EQ(GetFigureHeightOffset(player), 27.0f);
    GetGameObject(player).swimming = 1;
    EXPECT_EQ(GetFigureHeightOffset(player), 5.0f);
    // The camera pitch matters only once this figure is the player's own and the movement mode is
    // swimming.
    state_.ownObjectId = player;
    state_.movementMode = kModeSwimming;
    state_.cameraPitch = 10;
    EXPECT_EQ(GetFigureHeightOffset(player), 40.0f);  // 5 + 40 - 10 x 0.5
}

TEST_F(WaterQueries, ObjectsAndThePlayerAreRaisedOntoTheFloorOnly) {
    const std::int32_t creature = Object(kCreatureKind, -100.0f);
    EXPECT_EQ(KeepObjectAboveFloor(creature), 1);
    EXPECT_EQ(GetGameObject(creature).z, 0.0f);  // the terrain, above the swimming depth
    // The object already stands on the floor, so nothing moves and the result is 0.
    EXPECT_EQ(KeepObjectAboveFloor(creature), 0);
    GetGameObject(creature).swimming = 1;
    GetGameObject(creature).z = -100.0f;
    EXPECT_EQ(KeepObjectAboveFloor(creature), 1);
    motion_.z = -80.0f;
    EXPECT_EQ(RaisePlayerToFloor(), 1);
    EXPECT_EQ(motion_.z, 0.0f);
    // A player above the floor is left alone, never pulled down.
    motion_.z = 30.0f;
    EXPECT_EQ(RaisePlayerToFloor(), 0);
}

}  // namespace
