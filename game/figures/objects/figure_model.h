#pragma once

#include "game/figures/equipment/object_nodes.h"

class NiNode;

// The root node of a figure; null for an empty index.
NiNode* GetFigureRootNode(int figure);

// The model node of a figure (the model field of its root's figure record);
// null for an empty index.
NiNode* GetFigureModel(int figure);
