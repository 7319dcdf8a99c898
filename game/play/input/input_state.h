#pragma once

#include <cstdint>

#include "game/play/input/key_bindings.h"
#include "game/play/input/quick_binds.h"

// The state of the player input that lives from frame to frame: the
// modifier switches, the key capture, mouse look, the chat entry's
// character routing and the key and quick-bind tables. The keyboard
// start-up holds the one instance.
struct InputState {
    // The time of the frame whose input is read (0.1 ms); the build sets
    // it when it starts reading.
    std::uint32_t frameTime = 0;
    // Alt and Ctrl count as modifiers (from user.dat [keyboard]).
    std::uint8_t altModifier = 0;
    std::uint8_t ctrlModifier = 0;
    // A key capture for a quick bind or the key configuration is pending.
    std::uint8_t keyCaptureRequested = 0;
    // Mouse look of the last frame; heading and pitch -1 for none.
    std::uint8_t mouseLookActive = 0;
    std::int32_t mouseLookHeading = -1;
    std::int32_t mouseLookPitch = -1;
    // How chat entry was opened: 0 by Quote or Enter, 1 by the slash key or
    // a prefilled reply, 2 by the right bracket; the control step also
    // sets 3.
    std::int32_t chatEntryKind = 0;
    // 1 once Enter was typed on the chat line; the chat sender clears it.
    std::int32_t chatLineEntered = 0;
    // Drops the next typed character (or result string).
    std::int32_t swallowNextChar = 0;
    // Typed characters still to drop after an input-method result.
    std::int32_t imeEchoCount = 0;
    KeyBindingTable keyBindings{};
    QuickBindTable quickBinds{};
    // The recording "/qbind" armed.
    QuickBindRequest pendingQuickBind;
};

InputState& Input();
