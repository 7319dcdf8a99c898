#pragma once

// The first draw of each interface window makes the device take its skins'
// textures and build the programs and rasteriser variants its quads need.
// Drawn once before the world frames begin, the first frames meet nothing
// new.

// Draws the interface twice as it stands into the back buffer and clears it
// again, without showing it. Nothing happens without a camera or without an
// interface to draw.
void WarmUpInterfaceDraws();
