#include "game/figures/objects/figure_model.h"

NiNode* GetFigureModel(int) { return nullptr; }
