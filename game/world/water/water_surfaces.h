#pragma once

class NiGeometry;

// Water surfaces drawn by the river manager: dungeon water planes and water
// proxies register their geometry and get a handle.

// The surface's handle: its water body index + 1 (0 without a manager, for
// a kind above 5 or when the manager refuses the geometry).
int RegisterWaterSurface(NiGeometry* geometry, int kind);
// The manager's surface height and the reflection's mirror plane.
void SetWaterSurfaceHeight(int handle, float height);
