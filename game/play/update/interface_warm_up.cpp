#include "game/play/update/interface_warm_up.h"

#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"

namespace {

// The interface's quad atlas takes in the textures its first draw met at
// the next draw's start: the second draw builds the atlas and draws from it.
constexpr int kWarmUpDraws = 2;

}  // namespace

void WarmUpInterfaceDraws() {
    const RenderHooks& hooks = GetRenderHooks();
    if (Rendering().activeCamera == nullptr || hooks.drawInterface == nullptr) return;
    ClearFrame(kClearFrameColour);
    for (int draw = 0; draw < kWarmUpDraws; ++draw) hooks.drawInterface();
    ClearFrame(kClearFrameColour);
}
