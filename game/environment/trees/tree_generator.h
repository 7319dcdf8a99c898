#pragma once

#include <cstdint>

#include "game/environment/trees/tree_kit_geometry.h"
#include "game/environment/trees/tree_model.h"

// Grows one variant of a species: the seed places branches, fronds and
// leaves; the same model and seed give the same geometry. Every level of
// detail is built (branches and fronds losing sides, rings and the smaller
// branches level by level, leaves thinning while they grow), each kind's
// levels as one strip list with the coarsest vertices first. The billboard
// table is sized (levels × rock angles entries) but left for
// TurnLeafBillboards to fill.
TreeKitGeometry GrowTree(const TreeModel& kModel, uint32_t uiSeed);

// Fills the corner table of the geometry for a view direction in kit space:
// per leaf level its leaf size, per entry a quad facing the viewer and
// rocked about the view axis by its own phase of the wind.
void TurnLeafBillboards(TreeKitGeometry& kGeometry, const NiVec3& kViewDirection, float fSeconds,
                        float fRockDegrees);
