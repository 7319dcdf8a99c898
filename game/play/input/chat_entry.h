#pragma once

#include <cstdint>

class TextInputLine;

// Routing of typed characters: the focused text line (the chat line unless
// a window borrowed the keyboard), chat entry mode (keys go to the line
// instead of the game) and the input method's committed results.

// How chat entry was opened: 0 by Quote or Enter, 1 by the slash key or a
// prefilled reply, 2 by the right bracket; the control step also sets 3.
extern std::int32_t ChatEntryKind;
// 1 once Enter was typed on the chat line; the chat sender clears it.
extern std::int32_t ChatLineEntered;
// Drops the next typed character (or result string).
extern std::int32_t SwallowNextChar;
// Typed characters still to drop after an input-method result.
extern std::int32_t ImeEchoCount;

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
