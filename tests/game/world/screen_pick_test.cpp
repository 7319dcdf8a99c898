/*
 * Checks that a pick through the screen finds the terrain in view, and finds nothing when the
 * camera looks at the sky or the pickers are gone. The fixture starts the renderer on a recording
 * device, points the session at its own player records, binds the terrain around the player and
 * creates the pickers last. A test then lays a plate at a known height, sets the pitch and updates
 * the camera before it picks.
 */
#include <gtest/gtest.h>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/picking/pick_classify.h"
#include "game/world/picking/world_picks.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/update/world_lod.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "terrain_fixture.h"

namespace {

// The terrain world around a player, seen through the primary camera of a
// renderer on the recording device.
class ScreenPick : public ::testing::Test {
protected:
    ScreenPick() : region(30, 30) {
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(CapsShaderModel2(), &log, {});
        NiDX9Renderer::LibraryStartup();
        started = InitRender(640, 480, 0) == 1;
        // The zone covers cells 30 to 37, so cell 34 has loaded neighbours on all sides: 34 * 8192
        // + 300 = 278828 on both axes.
        motion.x = 30 * 8192.0f + 4 * 8192.0f + 300.0f;
        motion.y = 30 * 8192.0f + 4 * 8192.0f + 300.0f;
        Session().records.motion = &motion;
        Session().records.state = &state;
        TerrainRegion::BindAround(motion.x, motion.y);
        WldUpdateWorldLOD(-1);
        WldUpdateWorldLOD(kForcedLodPass);
        motion.z = GetTerrainHeight(motion.x, motion.y);
        CreatePickers();
    }
    // The session holds raw pointers to members of this fixture, so they are cleared before the
    // members die. The region's own destructor runs after this body.
    ~ScreenPick() override {
        DestroyPickers();
        Session().records.motion = nullptr;
        Session().records.state = nullptr;
        DestroySceneRoot();
        DestroyRenderer();
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
        WorldLod() = WorldLodState{};
    }

    CallLog log;
    bool started = false;
    TerrainRegion region;
    PlayerMotion motion;
    PlayerState state;
};

// A level plate at the player's feet in the quad the player stands in; the
// quad's objects pick as terrain.
void LayPlate(const PlayerMotion& motion) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    // Scene positions count from the world origin, and scene z is the negated height.
    const NiVec3 at(motion.x - origin.x, motion.y - origin.y, -motion.z);
    NiNode* quad = WldGetTerrainQuadNode(0, 0, at);
    ASSERT_NE(quad, nullptr);
    // One triangle, 6000 units deep. At the player's y it reaches 1500 units to either side, and
    // 500 units further on still 1250, so the range the pick test accepts lies on it.
    auto* plate = new NiTriShape(3,
                                 new NiVec3[3]{{at.x - 3000, at.y - 3000, at.z}, {at.x + 3000, at.y - 3000, at.z},
                                               {at.x, at.y + 3000, at.z}},
                                 nullptr, nullptr, nullptr, 0, 0, 1, new std::uint16_t[3]{0, 1, 2});
    plate->SetName("plate");
    quad->AddChild(plate);
    quad->RunUpdate(0.0f, false);
}

TEST_F(ScreenPick, TheCentreOfAViewLookingDownPicksTheGroundInFront) {
    ASSERT_TRUE(started);
    LayPlate(motion);
    state.cameraPitch = 450;  // 45 degrees down, from behind the player
    UpdatePrimaryCamera();
    int kind = -1;
    int source = -1;
    const int number = PickAtScreen(-1, -1, 0, 0, &kind, &source, 0, 0, false);
    EXPECT_EQ(kind, kPickTerrain);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(source, kWorldPickSource);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    GetPickPoint(&x, &y, &z);
    EXPECT_NEAR(z, motion.z, 0.5f) << "the pick point lies on the ground";
    EXPECT_FLOAT_EQ(x, motion.x);
    EXPECT_GT(y, motion.y - 500.0f) << "between the camera behind the player and the ground ahead";
    EXPECT_LT(y, motion.y + 500.0f);
}

TEST_F(ScreenPick, WithoutPickersOrLookingAtTheSkyNothingIsPicked) {
    ASSERT_TRUE(started);
    LayPlate(motion);
    state.cameraPitch = -600;  // looking up
    UpdatePrimaryCamera();
    int kind = -1;
    int source = -1;
    EXPECT_EQ(PickAtScreen(-1, -1, 0, 0, &kind, &source, 0, 0, false), 0);
    EXPECT_EQ(kind, kPickNothing);
    // The fixture's destructor calls this again, so destroying the pickers twice must work.
    DestroyPickers();
    EXPECT_EQ(PickAtScreen(10, 10, 0, 0, &kind, &source, 0, 0, false), 0);
}

}  // namespace
