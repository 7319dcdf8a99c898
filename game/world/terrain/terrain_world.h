#pragma once

// The outdoor terrain world.

// Builds the scene roots and the terrain world; oldRivers gives the river
// root its alpha blending.
void WldCreateTerrainWorld(bool oldRivers);
void WldFreeTerrainWorld();
