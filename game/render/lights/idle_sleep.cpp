/*
 * Decides from the sleep mode and two optional hooks whether to pause briefly and tell the caller
 * so.
 */
#include "game/render/lights/idle_sleep.h"

#include "game/render/setup/render_hooks.h"
#include "game/state/settings/client_sleep_mode.h"
#include "platform/system/clock.h"

namespace {

constexpr int kIdleSleepMs = 10;

}  // namespace

bool ClientSleepIfIdle() {
    if (gClientSleepMode == kSleepNever) return false;
    const RenderHooks& hooks = GetRenderHooks();
    // A hook that is not set counts as not minimised and as active, so without hooks nothing
    // sleeps.
    const bool minimised = hooks.clientMinimised != nullptr && hooks.clientMinimised();
    const bool active = hooks.clientActive == nullptr || hooks.clientActive();
    if (!minimised && !(gClientSleepMode == kSleepInBackground && !active)) return false;
    Sleep(kIdleSleepMs);
    return true;
}
