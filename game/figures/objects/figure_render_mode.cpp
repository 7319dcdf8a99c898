#include "game/figures/objects/figure_render_mode.h"

NiAlphaProperty* FigureGetRenderModeAlpha(int) { return nullptr; }
