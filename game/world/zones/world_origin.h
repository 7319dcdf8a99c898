#pragma once

// The current zone's world origin, subtracted from world x and y to give
// scene coordinates.
// provisional: the full version returns the origin the zone entry set (0, 0 until then)
void GetWorldOrigin(float* x, float* y);
