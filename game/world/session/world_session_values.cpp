/*
 * Holds the session's single value block, created on first use.
 */
#include "game/world/session/world_session_values.h"

#include "game/world/session/world_build.h"

WorldSessionValues& WorldSession() {
    static WorldSessionValues values;
    return values;
}

void ResetWorldSessionBlock() {
    ResetWorldFrameStats();
}
