#pragma once

#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/scene/figure_node_search.h"

class NiNode;

// The meshes of a part model named "<node name>:<material>" that are in the
// list (keepListed) or not in it, made one mesh placed as the first chosen;
// none when no mesh is chosen.
ObjectRef<NiTriShape> BuildMaterialFilteredPart(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiNode* pkPart,
                                                const char* pcNodeName, const std::vector<int>& kList,
                                                bool bKeepListed);
