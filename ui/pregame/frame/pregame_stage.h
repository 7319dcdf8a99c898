#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_events.h"
#include "ui/pregame/text/pregame_text_bindings.h"

class NiCamera;
class NiNode;
class NiRenderer;
class UIOverlay;
class UITemplateStore;
class UIWindow;
class UIWindowBase;
struct WindowDef;

// What every pre-game screen draws with: the renderer (none in a headless
// run), a camera over the whole screen, the overlay, the pre-game template
// set, the text bindings and the pre-game UI event queue. While a stage
// exists it is the framework's interface host and its queue the current
// one; the stage it replaced comes back when it closes.
class PregameStage : public InterfaceHost {
public:
    // The frustum of the camera: left, right, top, bottom, near, far.
    struct Frustum {
        float left, right, top, bottom, nearPlane, farPlane;
    };
    explicit PregameStage(const Frustum& frustum);
    ~PregameStage() override;
    PregameStage(const PregameStage&) = delete;
    PregameStage& operator=(const PregameStage&) = delete;

    // The window template of the pre-game set, none when it is missing.
    const WindowDef* FindTemplate(const char* name) const;
    UITemplateStore& Templates() { return *m_templates; }
    PregameTextBindings& Bindings() { return m_bindings; }
    UIEventQueue& Events() { return m_events; }
    NiCamera* Camera() const { return m_camera; }
    NiNode* Scene() const { return m_scene; }
    NiRenderer* Renderer() const { return m_renderer; }

    // Ticks the windows and their controls (bound texts and colours follow
    // their values), then clears the values' change marks.
    void Tick(std::initializer_list<UIWindowBase*> windows);
    // Clears the frame and opens the overlay; false without a renderer
    // (nothing is drawn then).
    bool BeginFrame(bool drawScene);
    void EndFrame();
    UIOverlay* Overlay() const { return m_overlay; }
    void SetBackground(float r, float g, float b);

    // InterfaceHost.
    void SetCursor(int) override {}
    void RaiseWindow(UIWindowBase*) override {}
    WindowLayer* FindWindowAt(int, int) override { return nullptr; }
    int GetScreenWidth() const override;
    int GetScreenHeight() const override;
    void ShowWindow(int, bool) override {}
    void ToggleWindow(int) override {}
    void SetSelectMode(int) override {}
    WindowLayer* GetAlphaTargetLayer() override { return nullptr; }
    InterfaceDataStore* GetDataStore() override { return &m_bindings; }
    void SetGrabOffset(int, int) override {}
    float GetFrameDeltaMs() const override { return 16.0f; }
    void SetTooltipActive(UIControl*, int) override {}

private:
    ObjectRef<NiRenderer> m_renderer;
    ObjectRef<NiCamera> m_camera;
    ObjectRef<NiNode> m_scene;
    UIOverlay* m_overlay = nullptr;
    std::unique_ptr<UITemplateStore> m_templates;
    PregameTextBindings m_bindings;
    UIEventQueue m_events;
    InterfaceHost* m_previousHost = nullptr;
    UIEventQueue* m_previousEvents = nullptr;
};

// The folders of the pre-game template set, relative to the installation.
inline constexpr const char* kPregameTemplateFolder = "ui/pregame";
inline constexpr const char* kPregameResourceFolder = "ui/";

void LogPregameLine(const char* line);

// Builds a window of the template (with the window's further constructor
// arguments) into the owner's slot and shows it; logs "Failed to get <name>
// window template" or "<member> invalid" and returns false when either fails.
template <class Window, class... Extra>
bool BuildPregameWindow(PregameStage& stage, const char* name, const char* member, std::unique_ptr<Window>& out,
                        Extra&&... extra) {
    const WindowDef* def = stage.FindTemplate(name);
    if (def == nullptr) {
        LogPregameLine((std::string("Failed to get ") + name + " window template").c_str());
        return false;
    }
    out = std::make_unique<Window>(*def, stage.Templates(), std::forward<Extra>(extra)...);
    if (!out) {
        LogPregameLine((std::string(member) + " invalid").c_str());
        return false;
    }
    out->SetVisible(true);
    return true;
}
