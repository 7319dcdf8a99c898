/*
 * Renders the scene once from inside a callback handed to the sky, with the loading screen drawn
 * last.
 */
#include "game/play/update/weather_warm_up.h"

#include "engine/render/camera/ni_camera.h"
#include "game/environment/sky/sky_calls.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/world/session/loading_progress.h"

namespace {

constexpr int kZoneLoaded = 100;

}  // namespace

void WarmUpWeatherDraws() {
    // The callback uses the camera without a test of its own.
    if (Rendering().activeCamera == nullptr) return;
    SkyDrawWithPrecipitationShown([] {
        ClearFrame(kClearFrameColour);
        Rendering().activeCamera->Render();
        ShowLoadingProgress(kZoneLoaded);
    });
}
