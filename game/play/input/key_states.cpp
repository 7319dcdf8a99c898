/*
 * Turns key messages into hold times and press latches per scan code, kept in the session's key
 * tables. A press starts a hold, a release adds its length to the accumulated time, and the
 * reading functions hand that time or latch out and zero it, so two readers of one key take data
 * from each other. A hold still in progress is measured up to the current frame's time stamp.
 * Modifiers bypass the tables and are asked from the system.
 */
#include "game/play/input/key_states.h"

#include "game/play/input/input_state.h"
#include "game/play/input/mouse_input.h"
#include "game/state/player/player_session.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"

namespace {

KeyTables& Keys() { return Session().keys; }

bool InTable(int code) { return code >= 0 && code < kKeyTableSize; }

// The high bit is the key's state now; the low bit, a press since an earlier query, is masked off.
bool PhysicallyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Adds the time since the hold started (or was last read) when it is later.
void AccumulateHold(KeyTables& keys, int code, std::uint32_t now) {
    // The times are unsigned, so a frame stamp older than the press message would otherwise wrap
    // to a huge hold.
    if (now > keys.pressTime[code]) keys.heldTime[code] += now - keys.pressTime[code];
    // Moving the start forward keeps the next read from counting the same stretch again.
    keys.pressTime[code] = now;
}

}  // namespace

void OnKeyMessage(std::uint32_t time, int keyData) {
    KeyTables& keys = Keys();
    const int code = keyData & 0xFF;
    if ((keyData & 0x8000) != 0) {
        if (keys.down[code] == 1) {
            keys.down[code] = 0;
            if (time > keys.pressTime[code]) keys.heldTime[code] += time - keys.pressTime[code];
            keys.pressTime[code] = 0;
        }
        return;
    }
    // Auto-repeat messages set the latch again too, but a hold starts only when the key was up.
    keys.pressedLatch[code] = 1;
    if (keys.down[code] == 0) {
        keys.down[code] = 1;
        keys.pressTime[code] = time;
        keys.lastPressed = static_cast<std::uint8_t>(code);
    }
}

int KeyPressedSince(int code) {
    if (!InTable(code) || Keys().pressedLatch[code] == 0) return 0;
    Keys().pressedLatch[code] = 0;
    return 1;
}

std::uint32_t KeyHeldTime(int code) {
    if (!InTable(code)) return 0;
    KeyTables& keys = Keys();
    if (keys.down[code] != 0) AccumulateHold(keys, code, Input().frameTime);
    const std::uint32_t held = keys.heldTime[code];
    keys.heldTime[code] = 0;
    return held;
}

std::uint32_t KeyHeldTimeChecked(int code, int virtualKey) {
    if (!InTable(code)) return 0;
    KeyTables& keys = Keys();
    const bool focus = MouseWindowHasFocus();
    if (keys.down[code] != 0) {
        AccumulateHold(keys, code, Input().frameTime);
        if (focus && !PhysicallyDown(virtualKey)) {
            keys.down[code] = 0;
            keys.pressTime[code] = 0;
        }
    } else if (keys.heldTime[code] != 0) {
        // The key went down and up between reads: 800 accumulated gives 400 and leaves 0.
        const std::uint32_t half = keys.heldTime[code] / 2;
        keys.heldTime[code] = 0;
        return half;
    } else if (focus && PhysicallyDown(virtualKey)) {
        keys.down[code] = 1;
        keys.pressTime[code] = Input().frameTime;
        keys.lastPressed = static_cast<std::uint8_t>(code);
        // A press that no message reported starts its hold here, so its time counts from the next
        // read on.
        return 0;
    }
    const std::uint32_t held = keys.heldTime[code];
    keys.heldTime[code] = 0;
    return held;
}

int TakeLastPressedKey() {
    KeyTables& keys = Keys();
    const int code = keys.lastPressed;
    keys.lastPressed = 0;
    // Drops only the time gathered so far; a key still down keeps counting from its stored start.
    keys.heldTime[code] = 0;
    return code;
}

void ClearKeyStates() { Keys() = KeyTables{}; }

std::uint8_t GetModifierMask() {
    std::uint8_t mask = 0;
    if (PhysicallyDown(VK_SHIFT)) mask |= kModifierShift;
    if (PhysicallyDown(VK_MENU) && Input().altModifier) mask |= kModifierAlt;
    if (PhysicallyDown(VK_CONTROL) && Input().ctrlModifier) mask |= kModifierCtrl;
    return mask;
}

bool IsKeyHeld(int code) { return InTable(code) && Keys().down[code] != 0; }
