#pragma once

// The zone point lights of the terrain world.

// Fades the night lights: mode 0 off, 1 on over the seconds, 2 on at once.
void WldFadeLights(int mode, float seconds);
