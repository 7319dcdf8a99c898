#pragma once

// The keys of the display in the key messages' terms: the virtual-key code
// and the set-1 scan code with its extended-key flag.

struct KeyCode {
    int virtualKey = 0;
    int scanCode = 0;
    bool extended = false;
};

// The key of a display scan code (an SDL_Scancode); virtualKey 0 for keys
// the game does not know.
KeyCode KeyCodeFromDisplayScancode(int scancode);

// The long parameter of a key message: repeat count 1, scan code, extended
// bit (24), context bit (29, Alt held), previous state (30) and transition
// (31, key up).
long KeyMessageLParam(const KeyCode& key, bool altDown, bool wasDown, bool keyUp);
