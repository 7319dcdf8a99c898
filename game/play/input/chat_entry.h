#pragma once

#include <cstdint>

class TextInputLine;

// Routing of typed characters: the focused text line (the chat line unless
// a window borrowed the keyboard), chat entry mode (keys go to the line
// instead of the game) and the input method's committed results.

// 1 while chat entry mode is on.
int ChatEntryMode();
// Stores the mode, clears the key states and attaches the input method
// only while typing.
void SetChatEntryMode(int on);
// Opens chat entry by a key: the kind is stored, the pending figure build
// and the input-method composition are dropped, chat entry mode goes on and
// the key's own character will be swallowed.
void OpenChatEntry(int kind);
TextInputLine& FocusedLine();
// A window borrows the keyboard for its own line.
void FocusTextLine(TextInputLine& line);
void ReleaseTextFocus();
void SetChatInputText(const char* text);
// One typed character to the focused line.
void RouteTypedChar(int character);
// A committed input-method result, byte by byte.
void RouteImeResult(const char* text);
