#include "game/figures/objects/figure_torch.h"

void FigureSetTorchLight(int, bool) {
    // provisional: the full version switches the light node of the figure's torch on or off
}
