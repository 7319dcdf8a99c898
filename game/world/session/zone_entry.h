#pragma once

// Entering and leaving the world of the loaded region.

// Builds the scene of the region loaded by LoadRegionZones in its fixed
// order; true when every placed region NIF was found.
bool WldLoadZone(int region);
// Releases the per-zone state that WldLoadZone built.
void WldDestroyWorld();
// True from a zone build until the world is destroyed.
bool WldIsWorldLoaded();
