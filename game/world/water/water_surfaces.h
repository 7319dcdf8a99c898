#pragma once

class NiGeometry;

// Water surfaces drawn by the river manager: dungeon water planes and water
// proxies register their geometry and get a handle.

// The surface's handle (0 without a manager or for a kind above 5).
// provisional: the full version registers the geometry with the river manager (and passes the bump texture again at detail level 2)
int RegisterWaterSurface(NiGeometry* geometry, int kind);
// provisional: the full version sets the height of the registered surface in the river manager
void SetWaterSurfaceHeight(int handle, float height);
