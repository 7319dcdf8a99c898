#pragma once

#include <cstdint>

#include "game/world/zones/zone_set.h"

// True when a position a message carries lies on the world: x and y within
// the 128 by 128 cells of 8192 units (0 up to, not including, 1048576). The
// readers refuse a message placing anything elsewhere, so no position beyond
// the world reaches the code that turns positions into cells.
constexpr bool IsWorldPosition(std::uint32_t x, std::uint32_t y) {
    constexpr std::uint32_t kWorldUnits = static_cast<std::uint32_t>(kWorldCells) * kCellUnits;
    return x < kWorldUnits && y < kWorldUnits;
}
