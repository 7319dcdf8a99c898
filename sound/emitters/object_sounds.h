#pragma once

#include <cstdint>

// The positional sound emitter of a player figure, and the sound handles an
// object holds.

void RegisterObjectSound(int object, float x, float y, float z, std::uint32_t flags);
void UnregisterObjectSound(int object);
// Releases an object-bound sound slot (handles 1..24; others are ignored).
void ReleaseBoundSound(std::uint32_t handle);
void StopSound(std::uint32_t handle);
