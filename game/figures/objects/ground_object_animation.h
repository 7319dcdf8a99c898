#pragma once

#include <cstdint>

// The per-frame animation of a ground object's node (kind 0 with an object
// node); dt in tenths of a millisecond. A node without action animations
// plays its one-shot while one runs; an animated node plays action 1 while
// the object moves, a requested action 2 or 3 to its end (3 then 2, which
// stretches to the travel time left), else action 0, with the row's moving
// and action sounds.
void UpdateGroundObjectAnimation(std::int32_t id, int iDt);
