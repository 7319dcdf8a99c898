#pragma once

#include <cstdint>

// The sound emitters bound to objects, addressed by object id: player
// figures get a positional emitter when they are created.

void RegisterObjectSound(int object, float x, float y, float z, std::uint32_t flags);
// Removes the emitter; a later object in the same slot starts without flags.
void UnregisterObjectSound(int object);

// Set or clear flag bits on the emitter bound to the object.
void SetEmitterFlags(int object, std::uint32_t flags);
void ClearEmitterFlags(int object, std::uint32_t flags);
// The emitter's flag bits; 0 for an id outside the object table.
std::uint32_t GetEmitterFlags(int object);
// Keeps the emitter's sound set active for the number of seconds.
void KeepEmitterSoundAlive(int object, int soundSet, float seconds);
