#pragma once

#include "engine/core/object/object_ref.h"
#include "game/figures/instances/figure_assembly.h"

class FigureAnimState;
class FigureRootNode;
class FigureTemplate;
class NiNode;

// Figures by index 1..999: one visible instance of a figure template each.
inline constexpr int kFigureSlots = 1000;

// A new figure of the template number at |scale|; 0 when the template does
// not load or no index is free.
int CreateFigure(int iTemplate, float fScale, bool bWithShadow, int iAnimation, int iMergeExceptions,
                 const FigureMaterialKeys& kMaterial = {});
// Replaces the model of a living figure, keeping its root, record and
// animation; 0 on failure.
int RebuildFigure(int iIndex, int iTemplate, int iAnimation, int iRateMode, float fTime, int iMergeExceptions,
                  const FigureMaterialKeys& kMaterial = {});
// 1, or 0 for an empty slot.
int DestroyFigure(int iIndex);
// A private copy of the template's model (assembled from its parts for fig3
// templates); none unless the template is loaded.
ObjectRef<NiNode> CopyFigureModel(FigureTemplate* pkTemplate, int iMergeExceptions,
                                  const FigureMaterialKeys& kMaterial);

FigureRootNode* GetFigureRoot(int iIndex);
NiNode* FigureGetModel(int iIndex);
// The figure's state; the shared default state (which poses nothing) for an
// index outside 0..1000 or an empty slot.
FigureAnimState* GetFigureAnimState(int iIndex);
// Starts an animation on the figure's state (start time 0).
void FigureSetAnimation(int iIndex, int iAnimation);
// Sets the state's time and poses the bones.
void FigureApplyPose(int iIndex, float fTime);
void FigureResetAnimChannels(int iIndex);
void FigureSetModelScale(int iIndex, float fScale);
// 0 hides the root; 1 shows the root but hides its model, shadow and plate.
void FigureSetVisibility(int iIndex, int iVisible);
void FigureUnhide(int iIndex, bool bAll);
bool FigureIsHidden(int iIndex);
// Live figures, for the frame's update and the tests.
int CountFigures();
