#pragma once

// Where an object's effect instances live.

// The effect target id of an object: its figure for creatures, players and
// corpses, its model node + 10000 for a ground object; 0 when it has neither.
int ObjectEffectTarget(int object);
// The size factor of a creature's model (its size percentage / 100); 1 for
// other objects.
float ObjectModelScale(int object);
// The placement mode of slot mode bits: 1 for bit 0, 2 for bit 2, else 0.
int EffectPlacementMode(int modeBits);
