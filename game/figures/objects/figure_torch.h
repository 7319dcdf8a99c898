#pragma once

// The torch a figure carries is its personal light (figure_light.h).

// Switches the figure's light on or off; nothing for a figure without one.
void FigureSetTorchLight(int figure, bool on);
// Hangs the light above the figure's head, unlit.
void FigureAttachTorch(int figure);
