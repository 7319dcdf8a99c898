#pragma once

// Lights (on) or puts out the light the figure carries; figure 0 is ignored.
void FigureSetTorchLight(int figure, bool on);
// Hangs the torch light on the figure's head.
void FigureAttachTorch(int figure);
