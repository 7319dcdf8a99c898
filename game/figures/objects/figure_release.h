#pragma once

#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"

// What an object's removal lets go of on the figure side.

// Clears the plate's labels and the figure's plate node.
void NamePlateClear(int plate);
