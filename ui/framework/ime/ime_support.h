#pragma once

#include "platform/window/window_types.h"

// The input-method support of the interface.

// 1 while the input-method support is active.
extern unsigned char ImeActive;

// Handles an input-method window message; 1 when taken.
int HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam);
// Releases the input context made by SetForceIme and forgets it and the
// window.
void ReleaseImeContext();
// Decides whether input-method text is used (1 forces it on, 2 off, any other
// value follows the system's default), creates the input context and
// remembers the window.
void SetForceIme(HWND window, int value);
