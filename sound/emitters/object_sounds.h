#pragma once

#include <cstdint>

// The sound handles an object holds.

// Releases an object-bound sound slot (handles 1..24; others are ignored).
void ReleaseBoundSound(std::uint32_t handle);
void StopSound(std::uint32_t handle);
