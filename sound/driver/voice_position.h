#pragma once

#include <cstdint>

// The volume and pan of a sound at a position, as the driver hears it from
// the listener. Headings run 4096 units to the full turn.

// 1 up to the near distance, 0 beyond the far one, linear in between.
float DistanceFactor(float distance, float nearDistance, float farDistance);

// The relative direction g of a source at (dx, dy) from a listener with the
// heading, folded into -2047..2048: 0 ahead, 1024 and -1024 to the sides,
// 2048 behind.
int RelativeDirection(float dx, float dy, std::int32_t heading);

// The pan of a relative direction: 0.5 ahead and behind, 1 at 1024, 0 at
// -1024, linear in between.
float PanOfDirection(int direction);
