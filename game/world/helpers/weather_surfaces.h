#pragma once

struct FixturePlacement;

// The weather's lists of what stands near the player in a terrain world:
// the fixtures and keep pieces whose roofs keep rain and snow off, and the
// water level at the player, below which no rain falls. The proximity step
// gathers them anew each pass.

// Empties both lists and the water level; nothing outside a terrain world.
void ClearWeatherSurfaces();
// The placement's fixture with its height grid; false when the list is
// full or the world is not a terrain world.
bool AddWeatherSurface(const FixturePlacement& placement);
// The water surface at the player, in game height; 0 (none) and any height
// outside a terrain world leave the level as it is.
void SetWeatherWaterLevel(float waterHeight);
// A placement near the player shelters while a storm blows: within its
// height grid's radius + 512 in both x and y. True when it was added.
bool AddNearWeatherSurface(const FixturePlacement& placement, float x, float y, int storm);
