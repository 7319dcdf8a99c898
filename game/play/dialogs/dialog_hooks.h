#pragma once

// What the dialogs and player helpers need of the interface and the service,
// installed by the client at start-up; each does nothing until then.
struct DialogHooks {
    // Shows the text in the dialog window; kind 1 is a yes/no question.
    void (*showHelpText)(const char* text, int kind) = [](const char*, int) {};
    // The text menu's paragraphs.
    void (*clearTextMenu)() = [] {};
    void (*appendTextMenu)(const char* line) = [](const char*) {};
    // The answer message to a yes/no question: kind, three values, answer.
    void (*sendAnswer)(int kind, int value1, int value2, int value3, int answer) = [](int, int, int, int, int) {};
    // The answer to a question that offers a list, with the chosen entry.
    void (*sendListAnswer)(int list, int value1, int value2, int answer) = [](int, int, int, int) {};
    // A text command or chat line as the player would type it.
    void (*sendTextCommand)(const char* text) = [](const char*) {};
    // An information request for an item, spell, style or ability.
    void (*sendDelveRequest)(int kind, int index) = [](int, int) {};
    // An entry of the player's ability list contains the text.
    bool (*hasAbilityContaining)(const char* text) = [](const char*) { return false; };
    // The climbing flag of the player's effect list.
    bool (*climbingEffect)() = [] { return false; };
    // The player is inside a house.
    bool (*insideHouse)() = [] { return false; };
};
DialogHooks& Dialogs();
