/*
 * Forwards the interface's creation and destruction to a stored copy of the client's hooks,
 * skipping null ones.
 */
#include "game/world/session/play_screen.h"

namespace {

PlayScreenHooks g_hooks;

}  // namespace

void SetPlayScreenHooks(const PlayScreenHooks& hooks) { g_hooks = hooks; }

void CreatePlayScreenPolys(int) {
    if (g_hooks.createInterface != nullptr) g_hooks.createInterface();
}

void DestroyPlayScreen() {
    if (g_hooks.destroyInterface != nullptr) g_hooks.destroyInterface();
}
