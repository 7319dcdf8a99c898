#pragma once

class NiGeometry;

// Water surfaces drawn by the river manager: dungeon water planes and water
// proxies register their geometry and get a handle.

// The surface's handle (0 without a manager or for a kind above 5).
int RegisterWaterSurface(NiGeometry* geometry, int kind);
// The manager's surface height and the reflection's mirror plane.
void SetWaterSurfaceHeight(int handle, float height);
