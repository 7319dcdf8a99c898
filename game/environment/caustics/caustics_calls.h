#pragma once

// The rippling underwater light as the world switches it.

// Caustics on the player's figure in a dungeon (strength 200), or off (800).
void DungeonCausticsOn();
void DungeonCausticsOff();
// Detaches caustic projector 0 (the ground's) or 1 (the figures') from
// everything it lights.
void CausticsDetachAll(int projector);
