#pragma once

#include <cstdint>

// Puts the player's motion record where the object the player rides is:
// a vehicle model the player sits in gives the player object's own place
// (its seat), any other object its displayed place 16 above it. False when
// the object is not in use or the player has no motion record.
bool SyncPlayerMotionToObject(std::int32_t object);
