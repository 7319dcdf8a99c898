/*
 * Forwards to the figure table, so callers need not include its headers.
 */
#include "game/figures/objects/figure_model.h"

#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

NiNode* GetFigureRootNode(int figure) { return GetFigureRoot(figure); }

NiNode* GetFigureModel(int figure) { return FigureGetModel(figure); }
