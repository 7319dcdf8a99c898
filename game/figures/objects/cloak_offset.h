#pragma once

// Moves the cloak bones of an object's figure for a long item stowed on the
// back (stowed) or taken off it: the raised or lowered offset of the
// object's model row; a raised offset of zeros stands for (0, 2, 1).
// Nothing for an object without a figure.
void GameObjectSetCloakOffset(int object, bool stowed);
