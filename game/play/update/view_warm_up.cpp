#include "game/play/update/view_warm_up.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/ni_math_constants.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/session/loading_progress.h"
#include "game/world/update/world_frame.h"

namespace {

constexpr int kFullTurn = 4096;
constexpr int kFewestViews = 8;
constexpr int kMostViews = 32;
constexpr int kLoaded = 100;
// The corner of the screen the views are drawn into: the device compiles a
// program and uploads a texture whatever the size of the draw, and a small
// port spares the rasteriser drawing the whole screen for every view.
constexpr float kWarmUpPortSide = 1.0f / 64.0f;
constexpr NiPortRect kWarmUpPort{0.0f, kWarmUpPortSide, 1.0f, 1.0f - kWarmUpPortSide};

}  // namespace

int WarmUpViewCount(float rightAtUnitDistance) {
    const float halfField = std::atan(std::fabs(rightAtUnitDistance));
    if (!(halfField > 0.0f)) return kMostViews;
    const int views = static_cast<int>(std::ceil(2.0f * NI_PI / halfField));
    return std::clamp(views, kFewestViews, kMostViews);
}

void WarmUpZoneView() {
    PlayerMotion* motion = Session().records.motion;
    if (Rendering().activeCamera == nullptr || motion == nullptr || Session().records.state == nullptr) return;
    const std::int32_t heading = motion->heading;
    // The camera mode sets the frustum as it places the camera.
    RefreshWorldView();
    NiCamera& camera = *Rendering().activeCamera;
    const int views = WarmUpViewCount(camera.GetViewFrustum().m_fRight);
    const NiPortRect port = camera.GetViewPort();
    camera.SetViewPort(kWarmUpPort);
    for (int view = 0; view < views; ++view) {
        motion->heading = (heading + view * kFullTurn / views) % kFullTurn;
        RefreshWorldView();
        ClearFrame(kClearFrameColour);
        camera.Render();
    }
    // One loading screen over the views ends the device's frame: shown after
    // each view it cost a whole screen's drawing and presenting every time.
    ShowLoadingProgress(kLoaded);
    camera.SetViewPort(port);
    motion->heading = heading;
    RefreshWorldView();
}
