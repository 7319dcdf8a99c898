#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/play/input/key_bindings.h"

// The actions as the key configuration lists them: their names, the rows of
// the list with their category headers, and the short text of a binding.

inline constexpr int kKeyConfigRows = 91;
inline constexpr int kKeyRowHeader = -2;
inline constexpr int kKeyRowBlank = -1;

// The action of each list row, kKeyRowHeader or kKeyRowBlank.
const std::array<int, kKeyConfigRows>& KeyConfigRowTable();

// The action's localised name; "" for actions without one and outside 0..89.
const char* GetActionName(int iAction);
// The localised category name of a header row, else the localised "ERROR".
const char* GetCategoryName(int iRow);
// "Ctrl-", "Alt-" and "SH-" by the flags, then the key's table name.
std::string KeyBindingText(int iKey, int iFlags);
// The short text of an action's live binding into the buffer (cut to fit);
// empty outside 0..89.
void KeyBindingName(int iAction, char* pcOut, std::size_t uiSize);
