#pragma once

class FigExtraData;
class NiAVObject;

// A figure's texture-scrolling controllers run on the figure's own UV clock
// rather than with the scene's update.

// Adds every UV controller found in the tree (the node first, then its
// children in order) to the record's list, up to the list's twelve places;
// further ones are left out.
void FigureCollectUVControllers(NiAVObject* pkNode, FigExtraData& kRecord);
// Advances the figure's UV clock by the seconds and poses each listed
// controller at the clock's time.
void FigureAdvanceUVControllers(int iIndex, float fSeconds);
