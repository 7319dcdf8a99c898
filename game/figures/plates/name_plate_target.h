#pragma once

// The target mark of name plates 1..349: the target's plate wears the
// highlight colour.

// Marks or unmarks the plate of the player's target and recolours it.
void NamePlateSetTargeted(int plate, bool targeted);
// True while the plate carries the target mark; false for other handles.
bool IsNamePlateTargeted(int plate);
