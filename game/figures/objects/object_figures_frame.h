#pragma once

#include <cstdint>

// The figure side of the per-frame object update: figures out of range are
// released, figures in range are placed, animated and shown or hidden by
// their visibility class, objects without a figure are offered for the
// deferred build, one figure due for a rebuild is rebuilt, and at most one
// deferred build runs. dt in 0.1 ms.
void UpdateObjectFigures(std::int32_t dt);

// The distance to the player beyond which a creature or player loses its
// figure: the figure clip distance of the performance option (4000, 5500
// or 7000), 2000 further for a large object, at most 8000.
int FigureViewDistance(bool bLargeObject);
