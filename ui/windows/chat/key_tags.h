#pragma once

#include <cstddef>

// Writes the text into out (size bytes, always terminated, cut to fit) with
// every "<key:N>" tag of an action 1..89 replaced by the name of the key
// bound to that action ("Ctrl-", "Alt-", "Shift-" and the key); other tags
// stay as they are, and a "<key:" without a closing ">" ends the expansion.
void ExpandKeyTags(const char* text, char* out, std::size_t size);
