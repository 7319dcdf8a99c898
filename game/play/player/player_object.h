#pragma once

#include <cstdint>

struct PlayerState;

// The player's own object coming and going with the world session.

// Takes the first free slot as a player figure, fills it from the motion
// record, the name record, the stats and the character's figure in the
// player state, makes it the player's own object and builds its figure and
// name plate; returns its id, 0 when no slot is free or there is no player
// state.
std::int32_t CreatePlayerObject();
// At the end of a world session: the own object's figure leaves the
// collision groups and the object is removed when in use; nothing without
// an own object. The caller then clears the own object id.
void ReleasePlayerObject(PlayerState* player);
