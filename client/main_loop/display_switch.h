#pragma once

// The display switches around a world session.

// The world's resolution from user.dat [main], fitted to a listed mode.
void GetWorldResolution(int* width, int* height);
bool SetWorldDisplay();
bool SetFrontEndDisplay();
// Sizes the main window for a client area of that size (the render window to
// the client size) and returns the width.
int ResizeWindowForClient(int width, int height);
