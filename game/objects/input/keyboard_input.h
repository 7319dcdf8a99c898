#pragma once

#include <cstdint>

// The keyboard device and the key-state tables of the player input.

// Builds the localized key names from the string table; once at start-up.
void BuildKeyNameTable();
// Creates the input object under the keyboard device.
bool CreateDirectInput();
// Creates the buffered keyboard device for the window with that cooperative
// level.
bool CreateKeyboardDevice(void* window, int exclusive, int foreground, int noWindowsKey, int buffered);
// Unacquires and releases the keyboard device.
void ReleaseKeyboardDevice();
// Reads the buffered keyboard data into the key-state tables.
void PollKeyboard();
// Zeroes the key-state tables.
void ClearKeyStates();
// Records a key window message: time in 0.1 ms, the high word of the
// message's long parameter (scan code and flags).
void RecordKeyEvent(std::uint32_t time, int keyData);
// The in-world key handler run after a key message in the world.
void OnWorldKeyUp();
// Reads the [keyboard] key bindings of user.dat.
void LoadKeyBindings();
// Applies the key bindings for the world and reports quick-bind conflicts.
void ApplyKeyBindings();
