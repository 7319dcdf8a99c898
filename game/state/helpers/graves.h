#pragma once

#include <cstddef>

// Graves: the ground objects left where players died.

// A ground object whose model is one of the grave models 40, 203 and 204.
bool IsGraveModel(int object);
// "<player name>'s Grave" (the suffix localized), cut to the buffer.
void GetOwnGraveName(char* buffer, std::size_t length);
// A grave model named exactly with the player's grave name.
bool IsOwnGrave(int object);
// An in-use ground object whose name does not contain "'s Grave".
bool IsNotGrave(int object);
// Removes every grave that is not the player's own.
void RemoveOtherGraves();
