#pragma once

#include <vector>

#include "platform/window/window_types.h"

// The input-method support of the interface: one input context, attached to
// the main window only while chat entry is on; its messages become changes
// of the chat line's composition and typed results.

// 1 while the input-method support is active.
extern unsigned char ImeActive;

// Kinds of SetForceIme.
enum ImeForce : int { IME_FORCE_WIDE = 1, IME_FORCE_NARROW = 2 };

// Chooses wide or narrow composition strings (1 forces wide, 2 narrow, any
// other value follows the code page), creates the input context and
// remembers the window.
void SetForceIme(HWND window, int value);
// Frees the input context and forgets it and the window.
void ReleaseImeContext();
void EnableIme();
void DisableIme();
void CancelImeComposition();
// Moves the display's own composition window out of sight.
void HideImeCompositionWindow();
// Handles an input-method window message; 1 when taken.
int HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam);
// Whether the context is attached to the window.
bool IsImeAttached();

// The character-name rule on a narrow name: first letter upper case, the
// others lower case, other characters removed. The name is cut at the first
// corrected byte; the corrections, as typed characters (8 is a backspace),
// go to typed. Nothing is typed under code page 932, where letters are
// corrected in place.
void CorrectCharacterName(char* pcText, std::vector<int>& kTyped);
// The rule applied by the character creation screen: the corrections are
// typed into the focused entry line, and chat entry switches off once the
// name reaches 18 bytes.
void ApplyCharacterNameRule(char* pcText);
