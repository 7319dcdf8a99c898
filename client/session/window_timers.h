#pragma once

#include <cstdint>

// The client's window timers and the inactivity watch.

// Set when the client ends for inactivity.
extern std::int32_t InactivityState;

// Handles a timer message of the main window.
void OnWindowTimer(std::uintptr_t timerId);
