// The zone load's first look around: every side of the player's place drawn,
// the loading screen shown once over the views, the view and the clocks given back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/play/update/view_warm_up.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_modes.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/session/loading_progress.h"
#include "game/world/update/world_frame.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"

namespace {

// Counts the culling passes that find it in view.
class SeenNode : public NiNode {
public:
    void AppendVisible(NiCamera& camera) override {
        ++seen;
        NiNode::AppendVisible(camera);
    }
    int seen = 0;
};

std::vector<int>& ShownProgress() {
    static std::vector<int> shown;
    return shown;
}

void RecordProgress(int percent) { ShownProgress().push_back(percent); }

// A renderer on the recording device with the player standing at the scene's
// middle and a marker a little way off on each of the four sides.
class ViewWarmUp : public ::testing::Test {
protected:
    ViewWarmUp() {
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(CapsShaderModel2(), &log, {});
        NiDX9Renderer::LibraryStartup();
        started = InitRender(640, 480, 0) == 1;
        motion.x = 20000.0f;
        motion.y = 20000.0f;
        motion.heading = 1000;
        Session().records.motion = &motion;
        Session().records.state = &state;
        ShownProgress().clear();
        SetLoadingProgressWriter(RecordProgress);
        if (!started) return;
        SetCameraModeExtent(kCameraEye, 0.5f);
        SetCameraModeExtent(kCameraOrbit, 0.5f);
        SetCameraClip(kCameraNear, 10000.0f);
        const float sides[4][2] = {{3000.0f, 0.0f}, {-3000.0f, 0.0f}, {0.0f, 3000.0f}, {0.0f, -3000.0f}};
        for (const auto& side : sides) {
            const float x = motion.x + side[0];
            const float y = motion.y + side[1];
            auto* marker = new NiTriShape(3, new NiVec3[3]{{x - 50, y, -150}, {x + 50, y, -150}, {x, y, -250}},
                                          nullptr, nullptr, nullptr, 0, 0, 1, new std::uint16_t[3]{0, 1, 2});
            auto* node = new SeenNode;
            node->AddChild(marker);
            Rendering().scene->AddChild(node);
            markers.push_back(node);
        }
        Rendering().scene->RunUpdate(0.0f, true);
    }
    ~ViewWarmUp() override {
        SetLoadingProgressWriter(nullptr);
        Session().records.motion = nullptr;
        Session().records.state = nullptr;
        markers.clear();
        DestroySceneRoot();
        DestroyRenderer();
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
    }

    int MarkersSeen() const {
        int count = 0;
        for (const SeenNode* marker : markers) count += marker->seen > 0 ? 1 : 0;
        return count;
    }

    CallLog log;
    bool started = false;
    PlayerMotion motion;
    PlayerState state;
    std::vector<ObjectRef<SeenNode>> markers;
};

TEST_F(ViewWarmUp, EverySideIsDrawnWithTheLoadingScreenOnceOverThem) {
    ASSERT_TRUE(started);
    ASSERT_EQ(markers.size(), 4u);
    UpdatePlayerViewpoint();
    Rendering().activeCamera->Render();
    EXPECT_LT(MarkersSeen(), 4) << "one view does not see every side";
    for (const SeenNode* marker : markers) const_cast<SeenNode*>(marker)->seen = 0;

    WarmUpZoneView();
    EXPECT_EQ(MarkersSeen(), 4);
    EXPECT_EQ(ShownProgress(), std::vector<int>{100});
}

// The device compiles and uploads whatever the size of the draw: the views
// need not cover the screen, so they take a corner of 1/64 of each side.
TEST_F(ViewWarmUp, TheViewsAreDrawnIntoASmallCorner) {
    ASSERT_TRUE(started);
    log.Clear();
    WarmUpZoneView();
    std::string viewport;
    int draws = 0;
    for (const std::string& line : log.Lines()) {
        if (line.rfind("SetViewport(", 0) == 0) viewport = line;
        if (line.rfind("DrawIndexedPrimitive(", 0) != 0) continue;
        ++draws;
        unsigned x = 0, y = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(viewport.c_str(), "SetViewport(%u, %u, %u, %u,", &x, &y, &width, &height), 4) << line;
        EXPECT_EQ(x, 0u) << viewport;
        EXPECT_EQ(y, 0u) << viewport;
        EXPECT_LE(width, 640u / 64 + 1) << viewport;
        EXPECT_LE(height, 480u / 64 + 1) << viewport;
    }
    EXPECT_GT(draws, 0);
}

TEST_F(ViewWarmUp, TheHeadingTheCameraAndTheClocksAreGivenBack) {
    ASSERT_TRUE(started);
    UpdatePlayerViewpoint();
    const NiVec3 at = Rendering().activeCamera->GetWorldTransform().m_kTranslate;
    const NiMat3x3 turn = Rendering().activeCamera->GetWorldTransform().m_kRotate;
    const NiPortRect port = Rendering().activeCamera->GetViewPort();
    const WorldFrameState before = WorldFrame();

    WarmUpZoneView();
    EXPECT_EQ(motion.heading, 1000);
    const NiXform& after = Rendering().activeCamera->GetWorldTransform();
    EXPECT_EQ(after.m_kTranslate, at);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_FLOAT_EQ(after.m_kRotate.GetEntry(row, column), turn.GetEntry(row, column));
        }
    }
    EXPECT_EQ(Rendering().activeCamera->GetViewPort(), port);
    EXPECT_EQ(WorldFrame().worldSeconds, before.worldSeconds);
    EXPECT_EQ(WorldFrame().clockTime, before.clockTime);
    EXPECT_EQ(WorldFrame().displayedTime, before.displayedTime);
}

TEST_F(ViewWarmUp, NothingIsDrawnWithoutThePlayersRecords) {
    ASSERT_TRUE(started);
    Session().records.state = nullptr;
    WarmUpZoneView();
    Session().records.state = &state;
    Session().records.motion = nullptr;
    WarmUpZoneView();
    EXPECT_EQ(MarkersSeen(), 0);
    EXPECT_TRUE(ShownProgress().empty());
}

TEST(ViewWarmUpCount, HalfTheFieldOfViewAViewWithinEightToThirtyTwo) {
    const struct {
        float right;
        int views;
    } cases[] = {
        {1.0f, 8},     // 90 degrees: 45 a view
        {0.5f, 14},    // 53 degrees: 26.6 a view
        {0.25f, 26},   // 28 degrees: 14 a view
        {0.1f, 32},    // 11 degrees: 63 views, at most 32
        {0.0f, 32},    // no field of view
        {-1.0f, 8},    // a mirrored frustum counts by its width
        {20.0f, 8},    // nearly 180 degrees: 5 views, at least 8
    };
    for (const auto& c : cases) EXPECT_EQ(WarmUpViewCount(c.right), c.views) << c.right;
}

}  // namespace
