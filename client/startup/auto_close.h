#pragma once

#include "platform/window/window_types.h"

// Closes the main window after GAME_AUTO_CLOSE_MS milliseconds when that
// environment variable is set (unattended and headless runs); nothing
// otherwise.
void StartAutoCloseTimer(HWND mainWindow);
