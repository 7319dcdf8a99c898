/*
 * Maps a client-area point to the rendered picture by handing the main window and the renderer's
 * target size to PicturePointOfClient, or returns it unchanged without a renderer.
 */
#include "game/render/setup/render_point.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"
#include "platform/window/picture_point.h"

POINT RenderPointOfClient(POINT client) {
    const NiDX9Renderer* renderer = Rendering().renderer;
    if (renderer == nullptr) return client;
    return PicturePointOfClient(RenderMainWindow(), client, static_cast<int>(renderer->GetTargetWidth()),
                                static_cast<int>(renderer->GetTargetHeight()));
}
