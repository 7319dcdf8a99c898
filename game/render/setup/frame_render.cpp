/*
 * Draws and shows one frame, and holds a few settings around it: clearing the view, choosing the
 * camera's scene and the vertex colour mode. RenderFrame reports the cursor, draws the scene and
 * then the interface over it, serves a pending screenshot, and presents last. The functions work
 * on the shared state behind Rendering(), and the hooks are optional, each tested before its call.
 */
#include "game/render/setup/frame_render.h"

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/screenshot/screenshot.h"
#include "game/render/setup/render_setup.h"
#include "game/render/setup/render_hooks.h"
#include "game/world/terrain/scene_roots.h"
#include "platform/system/clock.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"
#include "util/time/trace_marks.h"

namespace {

// Trace marks of the frame's render.
enum FrameTraceMark : std::int32_t {
    kMarkFrameStart = 50,
    kMarkSceneDrawn = 51,
    kMarkFrameShown = 52,
    kMarkSceneStart = 55,
    kMarkScreenshot = 59,
};

constexpr std::uint32_t kNoFrameYieldMs = 1;
// A crash while the frame is drawn is reported under this tag.
constexpr const char* kRenderCrashTag = "rndr";

// Hands the cursor position to the interface as a mouse move.
void ReportCursor() {
    const RenderHooks& hooks = GetRenderHooks();
    if (hooks.interfaceMouseMove == nullptr) return;
    POINT cursor;
    if (!GetCursorPos(&cursor)) return;
    // The cursor comes in screen coordinates, while the hook gets them relative to the window's
    // client area; left of or above that area they are negative.
    ScreenToClient(RenderMainWindow(), &cursor);
    hooks.interfaceMouseMove(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
}

void RenderScene() {
    PushTraceMark(kMarkSceneStart);
    Rendering().activeCamera->Render();
    if (GetRenderHooks().drawInterface != nullptr) GetRenderHooks().drawInterface();
    // Served after the interface is drawn, so the shot includes it, and before the frame is
    // presented, because the back buffer's contents may be lost by then.
    if (Rendering().screenshotRequested) {
        PushTraceMark(kMarkScreenshot);
        ServeScreenshotRequest(Rendering().renderer);
        // Cleared even when saving failed; otherwise the shot would be tried, and its failure
        // reported, again on the next frame.
        Rendering().screenshotRequested = false;
    }
    PushTraceMark(kMarkSceneDrawn);
}

}  // namespace

void RenderFrame(std::uint64_t) {
    if (Rendering().activeCamera == nullptr) {
        // Nothing to draw or show (no renderer started): the frame yields
        // about what showing takes, so that the frame loop does not spin.
        Sleep(kNoFrameYieldMs);
        return;
    }
    const RenderHooks& hooks = GetRenderHooks();
    // The tag covers everything up to the matching call with null at the end, so an early return
    // added in between would leave it set.
    if (hooks.crashSection != nullptr) hooks.crashSection(kRenderCrashTag);
    PushTraceMark(kMarkFrameStart);
    ReportCursor();
    RenderScene();
    Rendering().activeCamera->PresentFrame();
    PushTraceMark(kMarkFrameShown);
    if (hooks.crashSection != nullptr) hooks.crashSection(nullptr);
}

void ClearFrame(int forceColor) {
    if (Rendering().activeCamera == nullptr) return;
    const bool wireframe = Rendering().wireframeProperty && Rendering().wireframeProperty->GetSwitch();
    const bool indoors = WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld;
    const std::uint32_t depth = NiRenderer::CLEAR_ZBUFFER;
    // The whole chain of conditions decides the choice, as ?: binds more loosely than ||. The
    // depth is cleared every time, the colour only in wireframe, indoors or when forced; otherwise
    // the former picture stays until it is drawn over.
    Rendering().activeCamera->ClearViewport(wireframe || indoors || forceColor != 0 ? depth | NiRenderer::CLEAR_BACKBUFFER
                                                                          : depth);
}

// Acts on the camera member, while RenderFrame and ClearFrame use activeCamera. The update brings
// the camera's world data up to date with the new scene set.
void SetCameraScene(NiNode* node) {
    if (!Rendering().camera) return;
    Rendering().camera->SetScene(node);
    Rendering().camera->RunUpdate(0.0f, true);
}

// Vertex colours stand in for the material's ambient and diffuse colours, while lights still
// count. The property is shared, so the change reaches everything that uses it.
void SetZoneVertexColorMode() {
    if (!Rendering().vertexColorProperty) return;
    Rendering().vertexColorProperty->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    Rendering().vertexColorProperty->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
}
