#pragma once

// Setters that change an object's display bits, combat stance and action
// state together.

// Stores the two display state bits. Returns 1.
int SetObjectStateBits(int object, int bit1, int bit2, bool force);
// Switches the combat stance on or off (only when it changes). Returns 1.
int SetObjectCombatStance(int object, bool on);
// Sets the object's action state by the rules of the one-shot action 23,
// the end of a mount or seat, and the terrain-only flag. Returns 1.
int SetObjectActionState(int object, int state);
