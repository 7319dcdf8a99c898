/*
 * Sets up the scene, camera, overlay, templates and event queue that the pre-game screens share,
 * and makes the stage the current interface host until it is destroyed. A frame runs Tick, then
 * BeginFrame, the windows' drawing and EndFrame. EndFrame uses the overlay unchecked, so it may
 * follow only a BeginFrame that returned true.
 */
#include "ui/pregame/frame/pregame_stage.h"

#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/renderer/ni_renderer.h"
#include "game/render/setup/render_setup.h"
#include "game/state/settings/menu_options.h"
#include "game/world/log_hooks.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/templates/ui_template_store.h"

namespace {

// Screen size reported when there is no renderer, so that layout still has numbers to work with.
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

}  // namespace

void LogPregameLine(const char* line) { WorldDebugLog("%s\n", line); }

PregameStage::PregameStage(const Frustum& frustum) : m_templates(std::make_unique<UITemplateStore>()) {
    // The current host and queue are remembered before they are replaced, for the destructor to
    // put back.
    m_previousHost = GetInterfaceHost();
    m_previousEvents = GetUIEventQueue();
    SetInterfaceHost(this);
    m_events.Init();
    SetUIEventQueue(&m_events);
    m_renderer = Rendering().renderer.Get();
    m_scene = new NiNode;
    m_camera = new NiCamera;
    NiViewVolume volume;
    volume.m_fLeft = frustum.left;
    volume.m_fRight = frustum.right;
    volume.m_fTop = frustum.top;
    volume.m_fBottom = frustum.bottom;
    volume.m_fNear = frustum.nearPlane;
    volume.m_fFar = frustum.farPlane;
    m_camera->SetViewFrustum(volume);
    m_camera->SetRenderer(m_renderer);
    m_camera->SetScene(m_scene);
    m_scene->ReplaceChildAt(1, m_camera);
    m_scene->RunUpdate(0.0f, true);
    // Without a renderer the overlay stays null, which BeginFrame tests.
    if (m_renderer) m_overlay = UIOverlay::Create(m_camera);
    m_templates->LoadTemplateFile("uimain.xml", kPregameTemplateFolder, kPregameTemplateFolder,
                                  kPregameResourceFolder, MenuOptions().chatFont);
}

PregameStage::~PregameStage() {
    if (m_overlay != nullptr) UIOverlay::Destroy(m_overlay);
    m_templates.reset();
    // Host and queue are put back only while they are still this stage's own, so one installed
    // later is not pushed out.
    if (GetInterfaceHost() == this) SetInterfaceHost(m_previousHost);
    if (GetUIEventQueue() == &m_events) SetUIEventQueue(m_previousEvents);
    // The scene holds the camera as a child and the camera points back at the scene, so this link
    // is cut before the members go.
    if (m_camera) m_camera->SetScene(nullptr);
}

const WindowDef* PregameStage::FindTemplate(const char* name) const {
    const WindowDef* def = m_templates->FindWindowTemplate(name);
    // A template found under a different name counts as missing; upper and lower case do not
    // matter.
    return def != nullptr && strcasecmp(def->name.c_str(), name) == 0 ? def : nullptr;
}

int PregameStage::GetScreenWidth() const {
    return m_renderer ? static_cast<int>(m_renderer->GetTargetWidth()) : kDefaultWidth;
}

int PregameStage::GetScreenHeight() const {
    return m_renderer ? static_cast<int>(m_renderer->GetTargetHeight()) : kDefaultHeight;
}

void PregameStage::SetBackground(float r, float g, float b) {
    if (m_renderer) m_renderer->SetBackgroundColor(r, g, b);
}

void PregameStage::Tick(std::initializer_list<UIWindowBase*> windows) {
    for (UIWindowBase* window : windows) {
        // Null entries are allowed, so a caller can list windows that are not built.
        if (window == nullptr) continue;
        window->Update();
        for (const auto& control : window->GetChildren()) control->Update();
    }
    // The marks are cleared only after the last window has updated, so each of them sees the same
    // changes.
    m_bindings.ClearChangeMarks();
}

bool PregameStage::BeginFrame(bool drawScene) {
    if (!m_renderer || m_overlay == nullptr) return false;
    m_camera->ClearViewport(NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    // Without the scene the frame is still cleared, and the overlay lies over the plain
    // background.
    if (drawScene) m_camera->Render();
    m_overlay->BeginDraw();
    return true;
}

void PregameStage::EndFrame() {
    m_overlay->EndDraw();
    m_camera->PresentFrame();
}
