#pragma once

// The keyboard and mouse-button state as the input translation last saw it,
// by virtual-key code. The high bit (0x8000) of a state is set while the key
// is down; the low bit of GetKeyState toggles with each press.

short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);

// For the input translation.
void SetKeyDown(int virtualKey, bool down);
// Sets the toggle bit of a key as the program sees it (SetKeyboardState).
void SetKeyToggled(int virtualKey, bool toggled);
// Every key up (focus lost).
void ReleaseAllKeys();
