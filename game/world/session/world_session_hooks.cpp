/*
 * Keeps one copy of the client's hooks, replaced as a whole.
 */
#include "game/world/session/world_session_hooks.h"

namespace {

WorldSessionHooks gHooks;

}  // namespace

void SetWorldSessionHooks(const WorldSessionHooks& hooks) { gHooks = hooks; }

const WorldSessionHooks& WorldSessionCalls() { return gHooks; }
