#pragma once

// Setters that change an object's display bits, combat stance and action
// state together with the figure, name-plate and sound work that belongs to
// them.

// Stores the two display state bits; unless the object is in the special
// pose (state word 2), a bit that switches (or every bit with force) adds or
// removes its figure render mode and re-applies the held items. Returns 1.
int SetObjectStateBits(int object, int bit1, int bit2, bool force);
// Switches the combat stance on or off (only when it changes): held items,
// figure and its state are refreshed, the plate height follows the monster
// row and player figures' emitters take the combat flag. Returns 1.
int SetObjectCombatStance(int object, bool on);
// Sets the object's action state by the rules of the terrain-only flag, the
// player's mount, the one-shot action 23 (animation 19 once), the end of a
// run (animation 6) and the end of a mount or seat. Returns 1.
int SetObjectActionState(int object, int state);
