#pragma once

#include <cstdint>

// Where objects and the local player stand against the water surface and
// the ground, and the height at which a figure is drawn.

// On a water structure, or at least 36 below the water surface.
bool IsSubmerged(std::int32_t id);
// Not on a water structure, z within (water - 36, water].
bool IsAtWaterSurface(std::int32_t id);
// 1 at once on a water structure; else 0 above water - 36, otherwise 1, or
// 2 in lava.
int GetPlayerSubmersion();
bool IsPlayerAtWaterSurface();
// True in city, dungeon and sky-city zones; elsewhere within 30 of the
// terrain.
bool IsObjectOnGround(std::int32_t id);
// Height above the position at which the figure is drawn.
float GetFigureHeightOffset(std::int32_t id);
