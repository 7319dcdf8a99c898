#include "game/world/session/world_session_values.h"

WorldSessionValues& WorldSession() {
    static WorldSessionValues values;
    return values;
}

void ResetWorldSessionBlock() {
    // provisional: the full version zeroes the world's block of per-session counters and caches
}
