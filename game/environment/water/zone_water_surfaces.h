#pragma once

struct RiverRecord;
class NiNode;

// The water surfaces of the water compatibility mode: every water record of
// a zone slot's sector file becomes one flat, textured, vertex-coloured
// "waterproxy geometry" under the slot's water node, whose texture scrolls
// with the flow and whose plain river kind rolls in two sine waves.

inline constexpr int kWaterTextureCacheEntries = 10;

// Every record of the slot, in list order; 1 always.
int BuildZoneWaterSurfaces(int slot);
// One surface under the node: 1, or 0 when the shape could not be made.
int BuildWaterProxyShape(const RiverRecord& record, NiNode* parent, float originX, float originY);
// The frame step: the clock, the scroll and the waves of every shown slot.
void UpdateWaterSurfaces(float seconds);
// The terrain world's teardown: the ten cached texturing properties go.
void ReleaseWaterTextureCache();
// The name held by a cache entry ("" when free).
const char* WaterTextureCacheName(int entry);
// The accumulated seconds of the surfaces (never reset).
float WaterSurfaceTime();
