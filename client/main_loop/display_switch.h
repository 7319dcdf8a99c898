#pragma once

// The display switches around a world session.

bool SetWorldDisplay();
bool SetFrontEndDisplay();
// Sizes the main window for a client area of that size (the render window to
// the client size) and returns the width.
int ResizeWindowForClient(int width, int height);
