#pragma once

// How far a point lies inside the transition region of a zone slot (its
// first fog region): 1 inside a rectangle or circle, falling to 0 across the
// fade width around them, 0 without a region.
float GetZoneRegionWeight(int slot, float x, float y);
