#pragma once

// Ground picks into the loaded world.

inline constexpr int kGroundMiss = 0;
inline constexpr int kGroundHit = 1;
inline constexpr int kGroundHitStructure = 2;

// Picks down from zTop to zBottom at (x, y); on a hit depth is the distance
// from zTop down to the ground. 0 miss, 1 hit, 2 hit on a structure.
int WldGetGroundHeight(float x, float y, float zTop, float zBottom, float* depth);
