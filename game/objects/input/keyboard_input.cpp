#include "game/objects/input/keyboard_input.h"

void BuildKeyNameTable() {
    // provisional: the full version builds the localized key names from the string table
}

bool CreateDirectInput() {
    // provisional: the full version creates the input object
    return true;
}

bool CreateKeyboardDevice(void*, int, int, int, int) {
    // provisional: the full version creates and acquires the buffered keyboard device
    return true;
}

void ReleaseKeyboardDevice() {
    // provisional: the full version unacquires and releases the keyboard device
}

void PollKeyboard() {
    // provisional: the full version reads the buffered keyboard data into the key-state tables
}

void ClearKeyStates() {
    // provisional: the full version zeroes the key-state tables
}

void RecordKeyEvent(std::uint32_t, int) {
    // provisional: the full version records the key message in the key-state tables
}

void OnWorldKeyUp() {
    // provisional: the full version runs the in-world key handler
}

void LoadKeyBindings() {
    // provisional: the full version reads the [keyboard] key bindings of user.dat
}

void ApplyKeyBindings() {
    // provisional: the full version binds the keys of the world and reports quick-bind conflicts
}
