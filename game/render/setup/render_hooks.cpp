#include "game/render/setup/render_hooks.h"

#include <cstdarg>

namespace {

RenderHooks g_hooks;

void LogThrough(void (*sink)(const char*), const char* format, std::va_list arguments) {
    if (sink == nullptr) return;
    char line[1024];
    FormatBoundedV(line, sizeof line, format, arguments);
    sink(line);
}

}  // namespace

void SetRenderHooks(const RenderHooks& hooks) { g_hooks = hooks; }
const RenderHooks& GetRenderHooks() { return g_hooks; }

HWND RenderMainWindow() { return g_hooks.mainWindow != nullptr ? g_hooks.mainWindow() : nullptr; }

bool RenderTestAdapterQuirk(int bit) { return g_hooks.testAdapterQuirk != nullptr && g_hooks.testAdapterQuirk(bit); }

void RenderDebugLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    LogThrough(g_hooks.debugLog, format, arguments);
    va_end(arguments);
}

void RenderCriticalLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    LogThrough(g_hooks.criticalLog, format, arguments);
    va_end(arguments);
}
