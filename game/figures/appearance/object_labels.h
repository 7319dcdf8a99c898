#pragma once

#include <string>

// The name labels over figures: which lines an object's plate shows and the
// plate itself.

struct ObjectLabel {
    bool wanted = false;
    std::string lines[3];
};
// What the object's plate shows, from its names, its marked state and its
// guardian type.
ObjectLabel ComposeObjectLabel(int object);
// The player's own plate: name and surname, the guild unless "None", the
// title.
ObjectLabel ComposePlayerLabel(int object);

// Clears the object's plate and builds a new one; 1 when one was made, 0
// without a figure or plate.
int BuildObjectLabel(int object);
int BuildPlayerLabel();
