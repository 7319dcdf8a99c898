#include "client/session/window_timers.h"

std::int32_t InactivityState = 0;

void OnWindowTimer(std::uintptr_t) {
    // provisional: the full version runs the link watch, the keep-alive, the wait periods and the inactivity watch
}
