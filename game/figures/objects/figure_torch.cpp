/*
 * Passes torch calls straight on to the figure's personal light.
 */
#include "game/figures/objects/figure_torch.h"

#include "game/figures/placement/figure_light.h"

void FigureSetTorchLight(int figure, bool on) { FigureSwitchLight(figure, on); }

void FigureAttachTorch(int figure) { FigureAddLight(figure); }
