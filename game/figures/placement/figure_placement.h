#pragma once

#include "engine/core/math/ni_vec3.h"

class NiAVObject;
class NiNode;

// How a placed model stands: upright, or tilted to the ground under it (the
// mode picks the ground normal, 2 the floor of a dungeon).
inline constexpr int kStandUpright = 0;
inline constexpr int kAlignToFloor = 2;
inline constexpr int kNoAlignSelect = -1;

// Places a figure in the world: its root at the world position (less the
// world origin, the height negated) and its model turned to the heading
// (4096 units a turn) and pitched by degrees, or, with an align mode or an
// align selection, tilted to the ground and turned to the heading; its foot
// shadows lie the shadow height below it. Returns the index, 0 for an empty
// slot or a figure without its model.
int PlaceFigure(int iIndex, float fX, float fY, float fZ, int iHeading, float fPitchDegrees, int iShadowHeight = 0,
                int iAlignMode = kStandUpright, int iAlignSelect = kNoAlignSelect);
// Tilts the node to the ground normal of the mode under the scene position
// and turns its first child to the heading.
void AlignToGround(NiNode& kNode, const NiVec3& kScene, int iHeading, int iAlignMode);
// The model's translation becomes zero and its rotation the identity.
void FigureResetModelTransform(int iIndex);
// The node a figure at a world position hangs under: the terrain cell's
// object root, else the world's figure root or, in worlds without one, the
// world root; null while no world exists.
NiNode* FigureWorldNodeAt(float fX, float fY, float fZ, NiNode* pkParent);
// Turns the node so that its third axis is the reverse of the normal and its
// first follows the world's x axis; nothing for a normal shorter than about
// 0.03.
void AlignToNormal(NiAVObject& kNode, NiVec3 kNormal);
