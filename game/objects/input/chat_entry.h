#pragma once

#include <cstdint>

// Chat entry mode and the focused text entry line.

// 1 while chat entry mode is on.
int ChatEntryMode();
// Switches chat entry mode and the input-method state with it.
void SetChatEntryMode(int on);
// Passes a typed character to the focused text entry line: Enter sets the
// send flag, Escape cancels chat entry, Backspace deletes.
void RouteTypedChar(int character);
// Drops the next typed character (or result string).
extern std::int32_t SwallowNextChar;
// A committed input-method result, byte by byte.
void RouteImeResult(const char* text);
