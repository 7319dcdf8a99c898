#pragma once

#include <cstdint>

// Seats a rider on its mount. With a mount figure the rider takes the world
// place of the figure's "saddle" point (the mount's own place when the model
// has none) and the mount's heading (the smoothed one while it smooths); the
// mount loses its name plate and its figure's plate node: 1. A mount without
// a figure gives the rider its x, y and heading and its z + 5: 0. Objects not
// in use or a rider without a figure: 0, nothing changes.
int SeatRiderOnSaddle(std::int32_t rider, std::int32_t mount);
