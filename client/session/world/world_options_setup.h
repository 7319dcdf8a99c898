#pragma once

#include "client/session/world/performance_options.h"
#include "game/state/settings/menu_options.h"
#include "game/world/zones/world_options.h"

// The settings the world options are made from at world entry.
struct WorldOptionSettings {
    PerformanceOptions performance;
    std::int32_t oldRiverFlag = 0;
    MenuOptionWords menus;
    // The adapter draws shader water (pixel shaders present).
    bool shaderWater = false;
};

// The options the world code reads, from the client's settings: the shadow
// detail choice gives the shadow texture exponent (high 10, low 9, the
// classic shadows none), the water compatibility choice the classic rivers.
WorldOptions WorldOptionsFor(const WorldOptionSettings& settings);
