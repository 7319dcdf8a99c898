#include "game/render/setup/frame_render.h"

#include "engine/render/renderer/ni_renderer.h"
#include "game/render/setup/render_setup.h"
#include "platform/system/clock.h"

void RenderFrame(std::uint64_t) {
    // provisional: the full version also draws the scene and the interface between clearing and ending the frame
    NiRenderer* renderer = GetGameRenderer();
    if (!renderer) {
        Sleep(1);
        return;
    }
    renderer->BeginFrame();
    renderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER | NiRenderer::CLEAR_STENCIL);
    renderer->EndFrame();
    renderer->PresentFrame();
}

bool ClientSleepIfIdle() {
    // provisional: the full version sleeps 10 ms and skips the frame while the window is minimised or inactive
    return false;
}

void SetSceneFog(float, float) {
    // provisional: the full version sets the scene's fog distance and depth
}

void WldClearWorld() {
    // provisional: the full version releases the world's render objects, textures and shadows
}
