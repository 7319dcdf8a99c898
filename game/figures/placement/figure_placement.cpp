/*
 * Puts figures into the scene. The root node carries the position and the model below it the
 * rotation, which is either built from heading and pitch or tilted to the ground, with the heading
 * then moved to the model's first child. A figure that moved is hung under the node that fits its
 * new position, and the root's update comes last, after any change of parent.
 */
#include "game/figures/placement/figure_placement.h"

#include <cmath>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/figure_shadows.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/world_origin.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = 0.01745328f;
constexpr int kHeadingUnits = 4096;
// A model tilted to the ground faces its heading turned by three quarters.
constexpr int kAlignedHeadingOffset = 3072;

float HeadingRadians(int iUnits)
{
    // A quarter turn is 1024 units, which gives pi / 2.
    return static_cast<float>(iUnits) * 2.0f * kPi / kHeadingUnits;
}

}  // namespace

NiNode* FigureWorldNodeAt(float fX, float fY, float fZ, NiNode* pkParent)
{
    if (NiNode* pkCell = WldGetWorldNodeAt(NiVec3(fX, fY, fZ), pkParent, kCellObjectRoot))
        return pkCell;
    if (WorldKind() == kNoWorld)
        return nullptr;
    return gspFigureRoot ? gspFigureRoot.Get() : gspWorld.Get();
}

void AlignToGround(NiNode& kNode, const NiVec3& kScene, int iHeading, int iAlignMode)
{
    // AlignToNormal points the third axis against the normal it is given, so passing the reversed
    // normal makes that axis follow the ground normal itself.
    AlignToNormal(kNode, -WldGetGroundNormal(kScene.x, kScene.y, kScene.z, iAlignMode));
    // The double remainder brings negative sums into range: heading -4000 gives -928 and then
    // 3168, while heading 2000 gives 5072 and then 976.
    if (NiAVObject* pkFirst = kNode.GetChildAt(0))
        pkFirst->m_localRotate.SetRotationZ(
            HeadingRadians(((iHeading + kAlignedHeadingOffset) % kHeadingUnits + kHeadingUnits) % kHeadingUnits));
}

int PlaceFigure(int iIndex, float fX, float fY, float fZ, int iHeading, float fPitchDegrees, int iShadowHeight,
                int iAlignMode, int iAlignSelect)
{
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    NiNode* pkModel = FigureGetModel(iIndex);
    if (!pkRoot || !pkModel)
        return 0;
    const NiVec3 kBefore = pkRoot->m_localTranslate;
    const NiVec3 kScene = WorldToScene(fX, fY, fZ);
    pkRoot->SetTranslation(kScene.x, kScene.y, kScene.z);
    // A selection overrides the align mode the caller passed.
    if (iAlignSelect != kNoAlignSelect)
        iAlignMode = kAlignToFloor;
    if (iAlignMode != kStandUpright) {
        AlignToGround(*pkModel, pkRoot->m_localTranslate, iHeading, iAlignMode);
    } else {
        NiMat3x3 kTurn;
        // 6144 is one and a half turns, and subtracting reverses the sense of the heading: 0 gives
        // 2048, half a turn, and 1024 gives 1024.
        kTurn.SetRotationZ(HeadingRadians(((6144 - iHeading) % kHeadingUnits + kHeadingUnits) % kHeadingUnits));
        NiMat3x3 kPitch;
        kPitch.SetRotationX(fPitchDegrees * kRadiansPerDegree);
        NiMat3x3 kFlip;
        kFlip.SetRotationY(kPi);
        pkModel->m_localRotate = kTurn.Times(kPitch).Times(kFlip);
        // The first child holds the heading while a model is tilted, so an upright model clears
        // it, or the old turn would add to the new one.
        if (NiAVObject* pkFirst = pkModel->GetChildAt(0))
            pkFirst->m_localRotate = NiMat3x3::IDENTITY;
    }
    FigurePlaceShadows(iIndex, iShadowHeight);
    NiNode* pkParent = pkRoot->GetParent();
    // The search for a world node is needed only after a move or for a root that has no parent
    // yet.
    if (pkParent && pkRoot->m_localTranslate == kBefore) {
        pkRoot->RunUpdate(0.0f, false);
        return iIndex;
    }
    NiNode* pkWorldNode = FigureWorldNodeAt(fX, fY, fZ, pkParent);
    if (pkWorldNode && pkWorldNode != pkParent) {
        // Leaving the old parent could drop the last reference to the root, so one is held until
        // the new parent has it.
        const ObjectRef<FigureRootNode> spKeep = pkRoot;
        if (pkParent) {
            pkParent->RemoveChild(pkRoot);
            pkParent->RunUpdate(0.0f, false);
        }
        pkWorldNode->AddChild(pkRoot);
        pkRoot->RefreshEffectState();
    }
    pkRoot->RunUpdate(0.0f, false);
    return iIndex;
}

void FigureResetModelTransform(int iIndex)
{
    if (NiNode* pkModel = FigureGetModel(iIndex)) {
        pkModel->m_localTranslate = NiVec3(0.0f, 0.0f, 0.0f);
        pkModel->m_localRotate = NiMat3x3::IDENTITY;
    }
}

void AlignToNormal(NiAVObject& kNode, NiVec3 kNormal)
{
    constexpr float kShortest = 0.001f;
    // A normal this short has no usable direction, so the node keeps its rotation.
    if (kNormal.SqrLength() < kShortest)
        return;
    kNormal.Unitize();
    // Removes from the x axis its part along the normal, which leaves a vector at right angles to
    // it. A normal of (0, 0, 1) gives the axes (1, 0, 0), (0, -1, 0) and (0, 0, -1).
    NiVec3 kFirst = NiVec3(1.0f, 0.0f, 0.0f) - kNormal * kNormal.x;
    kFirst.Unitize();
    const NiVec3 kThird = -kNormal;
    kNode.m_localRotate.SetColumns(kFirst, kThird.Cross(kFirst), kThird);
}
