#pragma once

#include <cstdint>

// Wakes and foot splashes of the objects at the water: an object seen on
// screen (visibility class not 0) that wades or stands on a water structure
// drags its wake and, moving at the surface, splashes every 0.15 s of the
// water clock; any other object's wake is let go.
void UpdateObjectWater(std::int32_t id, int visibility);
