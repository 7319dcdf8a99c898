/*
 * Gives the renderer its view of the client as one table of callbacks. ConnectRenderHooks fills
 * the table from the main window, the client state, the interface and the diagnostics, then hands
 * it over in a single call. The lambdas capture nothing and read the client state when called, so
 * the renderer gets the window, mode and activity of that moment and not those of start-up.
 */
#include "client/startup/render_links.h"

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/crash_handler.h"
#include "client/diagnostics/debug_text_overlay.h"
#include "client/diagnostics/system_report.h"
#include "client/main_loop/main_window.h"
#include "client/state/client_state.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/setup/render_hooks.h"
#include "ui/framework/fonts/on_screen_messages.h"
#include "ui/manager/calls/ifm_life.h"

namespace {

// The adapter report, whose shader versions decide the render set-up's
// shader choices.
void DetectAdapterForRenderer() {
    // Detection has to come first, since the shader versions below are read from its result.
    DetectSystemAndAdapter();
    const AdapterFacts& adapter = Adapter();
    SetRenderAdapterShaderVersions(AdapterShaderVersions{static_cast<int>(adapter.vertexShaderMajor),
                                                         static_cast<int>(adapter.vertexShaderMinor),
                                                         static_cast<int>(adapter.pixelShaderMajor),
                                                         static_cast<int>(adapter.pixelShaderMinor)});
}

}  // namespace

void ConnectRenderHooks() {
    RenderHooks hooks;
    hooks.mainWindow = [] { return MainWindowHandle; };
    hooks.windowedMode = [] { return static_cast<int>(Client().run.windowedMode); };
    hooks.detectSystemAndAdapter = DetectAdapterForRenderer;
    hooks.testAdapterQuirk = TestAdapterQuirk;
    hooks.clientActive = [] { return MainWindow().focus != 0; };
    hooks.clientMinimised = [] { return Client().run.asleep != 0; };
    // The messages are drawn after the interface so that they lie over it.
    hooks.drawInterface = [] {
        IFM_DrawInterface();
        DrawOnScreenMessages();
    };
    hooks.destroyDebugText = DebugTextDestroy;
    hooks.crashSection = SetCrashSection;
    SetRenderHooks(hooks);
}
