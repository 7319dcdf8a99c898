#include "game/figures/objects/figure_torch.h"

void FigureSetTorchLight(int, bool) {
    // provisional: the full version switches the light node of the figure's torch on or off
}

void FigureAttachTorch(int) {
    // provisional: the full version attaches the torch light node to the head of the figure
}
