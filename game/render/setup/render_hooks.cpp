/*
 * Stores the client's callbacks and wraps two of them so that callers need no null check.
 */
#include "game/render/setup/render_hooks.h"

namespace {

RenderHooks g_hooks;

}  // namespace

void SetRenderHooks(const RenderHooks& hooks) { g_hooks = hooks; }
const RenderHooks& GetRenderHooks() { return g_hooks; }

HWND RenderMainWindow() { return g_hooks.mainWindow != nullptr ? g_hooks.mainWindow() : nullptr; }

// An unset hook answers false, as if the adapter had no quirks.
bool RenderTestAdapterQuirk(int bit) { return g_hooks.testAdapterQuirk != nullptr && g_hooks.testAdapterQuirk(bit); }
