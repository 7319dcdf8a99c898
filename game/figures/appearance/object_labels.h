#pragma once

// The name labels over figures, composed by the objects' plate composer.

// Clears the object's plate and builds a new one; 1 when one was made, 0
// without a figure or plate.
int BuildObjectLabel(int object);
// The same for the player's own object.
int BuildPlayerLabel();
