#pragma once

// Switches the figure's personal light (the first child of its light node)
// on or off; nothing for a figure without one.
void FigureSetTorchLight(int figure, bool on);
// Hangs the torch light on the figure's head.
void FigureAttachTorch(int figure);
