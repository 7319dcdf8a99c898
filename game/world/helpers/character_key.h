#pragma once

#include <cstddef>

// The per-character key "%s-%d": the character name and the number at the
// end of the service address (its last one, two or three characters as the
// dots fall), 5 written as 85. An empty address gives the name alone and 0,
// else 1. The key names files of the user folder (layouts, chat filters):
// characters other than letters, digits, '-' and '_' become '_'. The result
// is cut to the output's size.
int MakeCharacterKey(const char* serverAddress, char* out, std::size_t outSize, const char* characterName);
