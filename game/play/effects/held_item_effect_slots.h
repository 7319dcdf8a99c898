#pragma once

// The effects of the items an object holds in its active held-item slots.

// Starts them (nothing while weapons are put away) and sets heldEffectsOn.
void ApplyHeldItemEffects(int object);
// Stops them and clears heldEffectsOn.
void StopHeldItemEffects(int object);
