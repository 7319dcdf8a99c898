#pragma once

#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/plates/name_plates.h"

// What an object's removal lets go of on the figure side.

// Ends and releases an effect instance (nothing for 0).
void EffectEnd(int instance);
