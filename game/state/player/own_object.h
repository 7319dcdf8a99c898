#pragma once

#include <cstdint>

struct PlayerState;

// The player's own object in the object table.

// True when the object is the player's own object.
bool IsPlayersOwnObject(int object);
// The player's level from the name record; 0 without one.
int PlayerLevel();
// Copies the motion record's position and heading into the player's own
// object; 0 when that object is not present.
int SyncPlayerObject(PlayerState* player);
