#pragma once

class FigExtraData;
class NiNode;

// The figure's personal point light, hung in a holder node under its model.

// Hangs the holder under the model and, when the figure has a "Bip01 Head",
// an unlit point light in it above the head that lights the model only.
// Nothing for an empty slot, a figure without its model or one that has a
// light holder already.
void FigureAddLight(int iIndex);
// Switches the light (the holder's first child) on or off.
void FigureSwitchLight(int iIndex, bool bOn);
// Detaches the holder from the model and forgets it.
void FigureRemoveLight(int iIndex);
// A rebuilt figure keeps its light: the holder moves from the old model to
// the new one and the light affects the new model.
void FigureMoveLight(FigExtraData& kRecord, NiNode* pkOldModel, NiNode& kNewModel);
