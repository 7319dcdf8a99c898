#include "client/startup/render_links.h"

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/crash_handler.h"
#include "client/diagnostics/debug_text_overlay.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/system_report.h"
#include "client/main_loop/main_window.h"
#include "client/state/client_state.h"
#include "game/render/setup/render_hooks.h"

void ConnectRenderHooks() {
    RenderHooks hooks;
    hooks.mainWindow = [] { return MainWindowHandle; };
    hooks.windowedMode = [] { return static_cast<int>(WindowedMode); };
    hooks.detectSystemAndAdapter = DetectSystemAndAdapter;
    hooks.testAdapterQuirk = TestAdapterQuirk;
    hooks.clientActive = [] { return MainWindow().focus != 0; };
    hooks.clientMinimised = [] { return Asleep != 0; };
    hooks.destroyDebugText = DebugTextDestroy;
    hooks.crashSection = SetCrashSection;
    hooks.debugLog = [](const char* line) { DebugLog("%s", line); };
    hooks.criticalLog = [](const char* line) { CriticalLog("%s", line); };
    SetRenderHooks(hooks);
}
