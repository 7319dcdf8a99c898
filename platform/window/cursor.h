#pragma once

#include "platform/window/window_types.h"

// The mouse cursor: its screen position, visibility by display counter and
// warping.

bool GetCursorPos(POINT* point);
// Moves the cursor (warps it on the display when a window is there).
bool SetCursorPos(int x, int y);
// Raises (show) or lowers (hide) the display counter and returns the new
// count; the cursor shows while the count is 0 or more.
int ShowCursor(bool show);
bool IsCursorShown();
// Keeps the cursor inside a screen rectangle (nullptr: free).
bool ClipCursor(const RECT* rect);

// For the input translation: the cursor moved on the display.
void NoteCursorPos(int x, int y);
