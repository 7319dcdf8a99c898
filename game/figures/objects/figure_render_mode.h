#pragma once

class NiAlphaProperty;

// The alpha property the figure's current translucent render mode put on
// it, or null (also for an unknown figure).
// provisional: the full version returns the property installed by FigureSetRenderMode
NiAlphaProperty* FigureGetRenderModeAlpha(int figure);
