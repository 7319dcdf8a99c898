#pragma once

// What the player and the objects can see of each other.

// True when nothing blocks the sight between the two objects' eyes (four
// fifths of each one's plate height, or 64 when that is 0); true when either
// object has no figure.
bool HasLineOfSight(int a, int b);
// The player can see the object: never a hidden, unselectable or
// untargetable one, nor across the water surface where the region or the
// creature asks for it; otherwise the sight test from the player's figure to
// the object's figure, to a house 32 above its point, or to a model 32 above
// its point.
bool HasLineOfSightTo(int object);