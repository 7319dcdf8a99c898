#pragma once

// The first draw of rain and of snow makes the device build what their
// particles need: the program for their state, the rasteriser's variant of
// it and the particles' vertex buffer. Drawn once while the zone loads, the
// first storm meets nothing new.

// Draws the scene through the active camera once with the current sky's rain
// and snow shown as they stand, then the loading screen over it, which ends
// the device's frame. Nothing happens without a camera or a sky.
void WarmUpWeatherDraws();
