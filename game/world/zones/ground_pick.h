#pragma once

// Ground picks into the loaded world.

inline constexpr int kGroundMiss = 0;
inline constexpr int kGroundHit = 1;
inline constexpr int kGroundHitStructure = 2;

// Picks straight down at world (x, y) from L above z, where L = zRef - z (at
// least 64) unless *length is non-zero, against the structures of the 3 x 3
// quads around the point. On a hit *length = the hit distance - L: how far
// the ground lies below z (negative above it). 0 miss, 1 hit, 2 water
// surface of a city, dungeon or sky city.
int WldGetGroundHeight(float x, float y, float z, float zRef, float* length);
