#pragma once

class NiAlphaProperty;

// The alpha property that render mode 2 put on the figure, or null (also for
// an unknown figure and after modes 0 and 2 were switched off).
NiAlphaProperty* FigureGetRenderModeAlpha(int figure);
// Forgets the figure's render-mode property when its slot is freed.
void FigureForgetRenderMode(int figure);
