#include "game/figures/objects/figure_model.h"

NiNode* GetFigureRootNode(int) { return nullptr; }

NiNode* GetFigureModel(int) { return nullptr; }

NiNode* GetObjectNodeModel(int) { return nullptr; }
