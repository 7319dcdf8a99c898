#pragma once

// What typing needs of the interface, installed by the client at start-up;
// each does nothing until then.
struct TextEntryHooks {
    // Empties the chat window's entry control.
    void (*clearChatEntryText)() = [] {};
    // Attaches (true) or detaches the input-method context of the main window.
    void (*attachInputMethod)(bool attach) = [](bool) {};
    // Shows or hides an interface window by kind.
    void (*showWindow)(int kind, bool show) = [](int, bool) {};
    // True while the character creation screen runs.
    bool (*inCharacterCreation)() = [] { return false; };
};
TextEntryHooks& TextEntry();
