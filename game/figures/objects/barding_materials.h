#pragma once

#include "game/figures/instances/figure_assembly.h"

// The material filter of a barded mount's figure: layer 0 from the first
// entry of its armour theme, layers 1 and 2 from its two material choices,
// each looked up in the horse material map of its model's catalogue row.
// The mesh-material record of those keys is made first. Objects without
// barding get no filter.
FigureMaterialKeys BardingMaterialKeys(int object);
