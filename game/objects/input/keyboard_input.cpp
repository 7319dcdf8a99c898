/*
 * Tracks whether the keyboard input object exists and whether its device is open.
 * CreateDirectInput must run before CreateKeyboardDevice, which otherwise returns false; releasing
 * the device keeps the input object, so it can be opened again.
 */
#include "game/objects/input/keyboard_input.h"

#include "game/objects/input/quick_binds.h"

namespace {

struct KeyboardDevice {
    bool inputObject = false;
    bool open = false;
    bool noWindowsKey = false;
};

KeyboardDevice& Device() {
    static KeyboardDevice device;
    return device;
}

}  // namespace

bool CreateDirectInput() {
    Device().inputObject = true;
    return true;
}

bool CreateKeyboardDevice(void* window, int exclusive, int foreground, int noWindowsKey, int) {
    KeyboardDevice& device = Device();
    if (!device.inputObject) return false;
    // The old device is closed before the arguments are checked, so a refused request leaves no
    // device open.
    ReleaseKeyboardDevice();
    // Exclusive background access is not offered by the system.
    if (window == nullptr || (exclusive != 0 && foreground == 0)) return false;
    device.open = true;
    // The Windows key is only disabled for a non-exclusive foreground device; an exclusive one
    // still opens, with this flag false.
    device.noWindowsKey = noWindowsKey != 0 && exclusive == 0 && foreground != 0;
    return true;
}

void ReleaseKeyboardDevice() {
    Device().open = false;
    Device().noWindowsKey = false;
}

bool WindowsKeyDisabled() { return Device().open && Device().noWindowsKey; }

void PollKeyboard() {}

void OnWorldKeyUp() {
    // provisional: the full version runs the in-world key handler
}

void ApplyKeyBindings() { ValidateQuickBinds(); }
