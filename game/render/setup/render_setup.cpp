#include "game/render/setup/render_setup.h"

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"

namespace {

struct RenderSetup {
    HWND deviceWindow = nullptr;
    HWND focusWindow = nullptr;
    ObjectRef<NiDX9Renderer> renderer;
};

RenderSetup& Setup() {
    static RenderSetup setup;
    return setup;
}

}  // namespace

void SetRenderWindows(HWND deviceWindow, HWND focusWindow) {
    Setup().deviceWindow = deviceWindow;
    Setup().focusWindow = focusWindow;
}

NiRenderer* GetGameRenderer() { return Setup().renderer; }

bool StartRenderer(int width, int height, int) {
    // provisional: the full version reads the device settings from user.dat, makes the accumulator, the camera
    // and the game's shader library; this one makes a windowed renderer on the device window
    RenderSetup& setup = Setup();
    if (setup.renderer) return true;
    NiDX9Renderer::CreateParams params;
    params.m_uiWidth = static_cast<uint32_t>(width);
    params.m_uiHeight = static_cast<uint32_t>(height);
    params.m_hDeviceWindow = setup.deviceWindow;
    params.m_hFocusWindow = setup.focusWindow ? setup.focusWindow : setup.deviceWindow;
    params.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
    setup.renderer = NiDX9Renderer::Create(params);
    return setup.renderer.Get() != nullptr;
}

bool RecreateRenderer(int width, int height) {
    // provisional: the full version also makes a new accumulator
    NiDX9Renderer* renderer = Setup().renderer;
    return renderer && renderer->Recreate(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) != 0;
}

void ReleaseRenderSetup() {
    // provisional: the full version also releases the accumulator and the debug text overlay
    Setup().renderer = nullptr;
}

void FreeRenderSetupObjects() {
    // provisional: the full version frees the remaining render set-up objects
}

void CreateSharedProperties() {
    // provisional: the full version creates the shared property objects
}

void DestroySharedProperties() {
    // provisional: the full version destroys the shared property objects
}

void StartArchiveCache() {
    // provisional: the full version allocates the archive cache's buffer
}

void FreeArchiveCache() {
    // provisional: the full version closes and deletes every archive the cache holds
}
