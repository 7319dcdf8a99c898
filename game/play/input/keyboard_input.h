#pragma once

#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"

// The system keyboard device of the player input, held from start-up to
// shutdown. Key messages fill the key-state tables; the device only keeps
// the system keys (the logo key) from acting while the game window is in
// front.

// Creates the input object under the keyboard device.
bool CreateDirectInput();
// Opens the keyboard device for the window with the cooperative level;
// false when the input object is missing or a step fails.
bool CreateKeyboardDevice(void* window, int exclusive, int foreground, int noWindowsKey, int buffered);
// Releases the keyboard device.
void ReleaseKeyboardDevice();
// True while the device is open with the logo key disabled.
bool WindowsKeyDisabled();
// Reads the device's buffered data; the key messages already carry every
// key to the tables, so the device has no data of its own to add.
void PollKeyboard();

// The in-world key handler run after a key message in the world: a press
// of Quote or Enter opens chat entry to speak, the slash key for a command
// (ending any drag first), the right bracket in the third kind.
void OnWorldKeyUp();
// Applies the key bindings for the world and reports quick-bind conflicts.
void ApplyKeyBindings();
