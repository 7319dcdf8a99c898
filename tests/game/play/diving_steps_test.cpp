/*
 * Checks that a diver just below the surface is stopped by ground that lies near the surface, both
 * when testing a step ahead and when testing the place already reached. The fixture floods the
 * zone, binds the terrain around the player and hangs a ledge into the scene, which the movement
 * tests then find by picking. Each test only changes position, depth and the diving flag.
 */
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/play/motion/player_movement.h"
#include "game/state/player/player_records.h"
#include "game/world/picking/world_picks.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"
#include "tests/game/world/terrain_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kWater = 500.0f;
constexpr float kLedgeTop = 480.0f;
constexpr float kLedgeStart = 20200.0f;

// Flat ground at 0 under water 500 deep, with a ledge 20 below the surface
// from x = 20200 on.
class DivingSteps : public ::testing::Test {
protected:
    void SetUp() override {
        for (int cx = 0; cx < 8; ++cx) {
            for (int cy = 0; cy < 8; ++cy) {
                ZoneCell cell;
                cell.localX = cx;
                cell.localY = cy;
                for (auto& row : cell.waterHeights)
                    for (auto& height : row) height = static_cast<std::uint16_t>(kWater);
                SetZoneCell(cx, cy, 0, cell);
            }
        }
        TerrainRegion::BindAround(20000.0f, 20000.0f);
        CreatePickers();
        NiNode* quad = WldGetWorldNodeAt({kLedgeStart + 100.0f, 20000.0f, 0.0f}, nullptr, kQuadPickNode);
        // A fatal failure here skips the test body, so the null node is never used.
        ASSERT_NE(quad, nullptr);
        const float x0 = kLedgeStart, x1 = kLedgeStart + 800.0f, y0 = 19500.0f, y1 = 20500.0f;
        // Scene heights are negated: a ledge at height 480 has z = -480. The two triangles share
        // the edge 1-2 and cover x 20200 to 21000.
        const std::vector<NiVec3> ledge = {
            {x0, y0, -kLedgeTop}, {x0, y1, -kLedgeTop}, {x1, y0, -kLedgeTop}, {x1, y1, -kLedgeTop}};
        const std::uint16_t triangles[] = {0, 1, 2, 2, 1, 3};
        quad->AddChild(CreateTriShape(4, ledge.data(), nullptr, nullptr, nullptr, 2, triangles));
        // Must follow AddChild, so that the picks work on a scene updated with the ledge.
        Rendering().scene->RunUpdate(0.0f, false);
        motion_.x = 20180.0f;
        motion_.y = 20000.0f;
        motion_.underWater = 1;
    }
    void TearDown() override { DestroyPickers(); }

    TerrainRegion region_{0, 0};
    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(DivingSteps, ADiverCloseUnderTheSurfaceCannotSwimOverGroundNearIt) {
    // Depth 50 puts the diver at height 450, below the ledge top at 480.
    motion_.z = kWater - 50.0f;  // within 64 of the surface
    EXPECT_EQ(TestStepX(state_, motion_, 20188.0f, 8.0f), kStepFree);      // probe 20196: open water
    EXPECT_EQ(TestStepX(state_, motion_, 20200.0f, 8.0f), kStepBlocked);   // probe 20208: over the ledge
    motion_.z = kWater - 100.0f;  // 64 or more under the surface the ground there is not looked for
    EXPECT_EQ(TestStepX(state_, motion_, 20200.0f, 8.0f), kStepFree);
    motion_.z = kWater - 50.0f;
    motion_.underWater = 0;  // a swimmer at the surface is not held back
    EXPECT_EQ(TestStepX(state_, motion_, 20200.0f, 8.0f), kStepFree);
}

TEST_F(DivingSteps, TheCellReachedIsTestedTheSameWay) {
    motion_.x = kLedgeStart + 100.0f;
    motion_.z = kWater - 50.0f;
    EXPECT_EQ(TestCurrentCell(motion_), kStepBlocked);
    // The blocked position at x = 20300 is given up for the coordinates passed in, here the
    // starting point before the ledge.
    RevertIfBlocked(motion_, 20180.0f, 20000.0f);
    EXPECT_EQ(motion_.x, 20180.0f);
    motion_.x = kLedgeStart + 100.0f;
    motion_.z = kWater - 100.0f;
    EXPECT_EQ(TestCurrentCell(motion_), kStepFree);
}

}  // namespace
