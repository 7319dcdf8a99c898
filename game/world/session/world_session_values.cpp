#include "game/world/session/world_session_values.h"

WorldSessionValues& WorldSession() {
    static WorldSessionValues values;
    return values;
}

void ResetWorldSessionBlock() {
    // provisional: the full version zeroes the world's block of per-session counters and caches
}

void FrameDump(int, const std::int32_t*) {
    // provisional: the full version opens, appends to and closes "frame.txt" by its six counters
}
