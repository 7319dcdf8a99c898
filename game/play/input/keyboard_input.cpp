#include "game/play/input/keyboard_input.h"

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/input/quick_binds.h"

namespace {

// The keys that open chat entry outside the control step.
constexpr int kScanRightBracket = 27;
constexpr int kScanEnter = 28;
constexpr int kScanQuote = 40;
constexpr int kScanSlash = 53;

struct KeyboardDevice {
    bool inputObject = false;
    bool open = false;
    bool noWindowsKey = false;
};

KeyboardDevice& Device() {
    static KeyboardDevice device;
    return device;
}

// The input's state, kept from start-up to shutdown like the device.
InputState g_input;

}  // namespace

InputState& Input() { return g_input; }

bool CreateDirectInput() {
    Device().inputObject = true;
    return true;
}

bool CreateKeyboardDevice(void* window, int exclusive, int foreground, int noWindowsKey, int) {
    KeyboardDevice& device = Device();
    if (!device.inputObject) return false;
    ReleaseKeyboardDevice();
    // Exclusive background access is not offered by the system.
    if (window == nullptr || (exclusive != 0 && foreground == 0)) return false;
    device.open = true;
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
    // Each latched chat key opens chat entry; the slash first ends a drag.
    struct ChatKey {
        int scanCode;
        int kind;
    };
    for (const ChatKey key : {ChatKey{kScanQuote, 0}, ChatKey{kScanEnter, 0}, ChatKey{kScanSlash, 1},
                              ChatKey{kScanRightBracket, 2}}) {
        if (KeyPressedSince(key.scanCode) == 0) continue;
        if (key.kind == 1) Interface().endDrag();
        OpenChatEntry(key.kind);
    }
}

void ApplyKeyBindings() { ValidateQuickBinds(); }
