#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// The main window, which receives the socket notices and the timers.
extern HWND MainWindowHandle;

// The message pump that every waiting loop runs; returns GetTime read at its
// start.
std::uint64_t ClearMessages();
