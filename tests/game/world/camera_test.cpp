#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera/ni_camera.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_control.h"
#include "game/world/camera/camera_modes.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/zones/zone_cells.h"
#include "tests/support/fresh_player_session.h"

namespace {

constexpr int kFirstCell = 10;
constexpr float kGround = 1000.0f;
constexpr float kEye = 68.0f;

// One 2 x 2-cell zone of level ground at kGround; rows of samples with
// y >= cliffRow (when given) stand at cliffHeight.
void LayGround(int cliffRow = -1, float cliffHeight = 0.0f, float water = 0.0f) {
    ClearZoneCells();
    ZoneSlot slot;
    slot.loaded = 1;
    slot.zoneId = 1;
    slot.originX = static_cast<float>(kFirstCell * 8192);
    slot.originY = static_cast<float>(kFirstCell * 8192);
    SetZoneSlot(0, slot);
    for (int cx = 0; cx < 2; ++cx) {
        for (int cy = 0; cy < 2; ++cy) {
            ZoneCell cell;
            cell.localX = static_cast<std::int16_t>(cx);
            cell.localY = static_cast<std::int16_t>(cy);
            for (int x = 0; x < kCellSamples; ++x) {
                for (int y = 0; y < kCellSamples; ++y) {
                    const int row = cy * kCellSamples + y;
                    const bool cliff = cliffRow >= 0 && row <= cliffRow;
                    cell.heights[x][y] = static_cast<std::uint16_t>(cliff ? cliffHeight : kGround);
                    cell.waterHeights[x][y] = static_cast<std::uint16_t>(water);
                }
            }
            SetZoneCell(kFirstCell + cx, kFirstCell + cy, 0, cell);
        }
    }
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        LayGround();
        motion.x = 8192.0f * kFirstCell + 8192.0f;
        motion.y = 8192.0f * kFirstCell + 8192.0f;
        motion.z = kGround;
        Session().records.motion = &motion;
        Session().records.state = &state;
        CurrentWorldOrigin() = WorldOrigin{};
        CreateCameraModes(0.7f);
        CameraSetMode(kCameraOrbit);
        CameraSetAngle(0);
        CameraSetTilt(0.0f);
        CameraSetDistance(500.0f);
    }
    ~CameraTest() override {
        DestroyPrimaryCamera();
        Session().records.motion = nullptr;
        Session().records.state = nullptr;
        FreshPlayerSession();
        ClearZoneCells();
    }

    NiVec3 Pose() {
        UpdatePrimaryCamera();
        NiVec3 at;
        GetCameraPosition(at.x, at.y, at.z);
        return at;
    }

    PlayerMotion motion;
    PlayerState state;
};

TEST_F(CameraTest, OnOpenGroundTheMarchStopsOneStepShortOfTheDistance) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    MarchCamera(state, 500.0f, x, y, z, 0.0f);
    const float step = 500.0f / 62.0f;  // 500 >> 3 steps
    EXPECT_FLOAT_EQ(x, motion.x);
    EXPECT_NEAR(y, motion.y - 61.0f * step, 0.25f);  // behind a player facing +y (float steps)
    EXPECT_FLOAT_EQ(z, kGround + kEye);
}

TEST_F(CameraTest, ARisingSlopeBehindStopsTheMarchAtTheLastFreeStep) {
    // The ground behind the player (rows up to 26, six samples before its own)
    // rises above the eyes.
    LayGround(26, kGround + 400.0f);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    MarchCamera(state, 2000.0f, x, y, z, 0.0f);
    const float step = 2000.0f / 250.0f;
    EXPECT_GT(y, motion.y - 2000.0f + step);
    EXPECT_GE(z, GetFloorHeight(x, y, z, false) + 5.0f) << "the camera stays out of the ground";
    EXPECT_LT(z, GetFloorHeight(x, y - step, z, false) + 5.0f) << "the next step would be blocked";
    // A distance too short for one step leaves the camera at the eyes.
    MarchCamera(state, 7.0f, x, y, z, 0.0f);
    EXPECT_FLOAT_EQ(y, motion.y);
}

TEST_F(CameraTest, ThePoseLooksAlongTheHeadingWithTheWorldUpwards) {
    const NiVec3 at = Pose();
    EXPECT_NEAR(at.y, motion.y - 61.0f * 500.0f / 62.0f, 0.25f);
    EXPECT_FLOAT_EQ(at.z, -(kGround + kEye)) << "scene heights are negated";
    const NiCamera& camera = *PrimaryCamera();
    EXPECT_NEAR(camera.GetWorldDirection().y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.GetWorldUpVector().z, -1.0f, 1e-5f);
    // Turned a quarter round the player the camera stands to its side
    // (heading 1024 faces -x), and the player's heading is kept.
    CameraSetAngle(1024);
    const NiVec3 side = Pose();
    EXPECT_GT(side.x, motion.x + 400.0f);
    EXPECT_EQ(motion.heading, 0);
}

TEST_F(CameraTest, CyclingFreezesThePictureInModeTwoAndLeavesDeathViewsAlone) {
    const NiVec3 before = Pose();
    CycleCameraMode();
    EXPECT_EQ(CameraGetMode(), kCameraFrozen);
    motion.x += 300.0f;
    const NiVec3 frozen = Pose();
    EXPECT_FLOAT_EQ(frozen.x, before.x);
    CycleCameraMode();
    EXPECT_EQ(CameraGetMode(), kCameraEye);
    EXPECT_FLOAT_EQ(Pose().x, motion.x);
    CameraSetMode(kCameraDeath);
    CycleCameraMode();
    EXPECT_EQ(CameraGetMode(), kCameraDeath);
}

TEST_F(CameraTest, TheDeathCameraRisesForTwoSecondsThenStands) {
    struct Case {
        std::int32_t freeze;
        float distance;
    };
    for (const Case c : {Case{5000, 20.0f}, Case{4000, 20.0f + 192.0f * std::sin(3.14159265f / 4.0f)},
                         Case{3001, 211.99f}, Case{3000, 192.0f}, Case{1, 192.0f}}) {
        EXPECT_NEAR(DeathCameraDistance(c.freeze), c.distance, 0.01f) << c.freeze;
    }
    // Looking down from straight behind a player turned to heading 0, whatever
    // its own heading; the heading and pitch come back afterwards.
    CameraSetMode(kCameraDeath);
    Session().controlTimers.deathFreeze = 2000;
    motion.heading = 2048;
    const NiVec3 at = Pose();
    EXPECT_LT(at.y, motion.y);
    EXPECT_LT(at.z, -(kGround + kEye)) << "raised above the eyes";
    EXPECT_EQ(motion.heading, 2048);
    EXPECT_EQ(state.cameraPitch, 0);
}

TEST_F(CameraTest, UnderWaterTheEyeStaysSixteenBelowTheSurface) {
    LayGround(-1, 0.0f, kGround + 70.0f);
    motion.underWater = 1;
    CameraSetMode(kCameraEye);
    EXPECT_FLOAT_EQ(Pose().z, -(kGround + 54.0f));
    motion.underWater = 0;
}

TEST_F(CameraTest, ExtentsAndClipDistancesFrameTheModes) {
    SetCameraModeExtent(kCameraOrbit, 0.5f);
    SetCameraClip(10.0f, 900.0f);
    Pose();
    const NiViewVolume& frustum = PrimaryCamera()->GetViewFrustum();
    EXPECT_FLOAT_EQ(frustum.m_fRight, 0.5f);
    EXPECT_FLOAT_EQ(frustum.m_fTop, 0.375f);  // 3 : 4 without a renderer
    EXPECT_FLOAT_EQ(frustum.m_fNear, 10.0f);
    EXPECT_FLOAT_EQ(frustum.m_fFar, 900.0f);
    // The eye modes keep the default extent; a mode above 4 is ignored.
    SetCameraModeExtent(7, 3.0f);
    CameraSetMode(kCameraEye);
    Pose();
    EXPECT_FLOAT_EQ(PrimaryCamera()->GetViewFrustum().m_fRight, 0.7f);
    // A near distance below the engine's least is raised to it.
    SetCameraClip(1.0f, 900.0f);
    Pose();
    EXPECT_FLOAT_EQ(PrimaryCamera()->GetViewFrustum().m_fNear, kCameraNear);
}

TEST(CameraTable, SlotsOutsideTheTableAreIgnored) {
    CreatePrimaryCamera(nullptr, nullptr, 3, 0);
    SetCameraModeObject(4, new EyeCameraMode);  // released, not stored
    SelectCameraMode(4);
    EXPECT_EQ(SelectedCameraMode(), -1);
    SelectCameraMode(2);
    EXPECT_EQ(SelectedCameraMode(), 2);
    DestroyPrimaryCamera();
    EXPECT_EQ(SelectedCameraMode(), -1);
    EXPECT_EQ(PrimaryCamera(), nullptr);
}

}  // namespace
