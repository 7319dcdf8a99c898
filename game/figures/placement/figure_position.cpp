/*
 * Reports where a figure's nodes are in the world, tests a sphere at a given world position
 * against the screen, and shifts stored positions when the world origin moves. The screen test
 * takes its position from the caller and uses the figure only to check that its root hangs under a
 * visible parent.
 */
#include "game/figures/placement/figure_position.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/render/lights/on_screen.h"
#include "game/world/zones/world_origin.h"

namespace {

void Shift(NiAVObject* pkNode, float fDx, float fDy)
{
    // Heights stay as they are. Only the local translation changes here, so world transforms
    // follow with the next update.
    if (pkNode)
        pkNode->m_localTranslate -= NiVec3(fDx, fDy, 0.0f);
}

}  // namespace

int FigureGetNodePosition(int iIndex, const char* pcNode, float& fX, float& fY, float& fZ)
{
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    if (!pkRoot || pkRoot->GetAppCulled())
        return 0;
    const NiAVObject* pkNode = pcNode ? FindObjectNoCase(pkRoot, pcNode) : nullptr;
    if (!pkNode)
        pkNode = pkRoot;
    // The translation is read as the last update left it, since none is run here.
    SceneToWorld(pkNode->m_worldTranslate, fX, fY, fZ);
    return 1;
}

bool FigureIsOnScreen(int iIndex, float fX, float fY, float fZ, int iHeight, int iRadius, bool bEitherInFront)
{
    const FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    const NiNode* pkParent = pkRoot ? pkRoot->GetParent() : nullptr;
    if (!pkParent || pkParent->GetAppCulled())
        return false;
    const float fHalfHeight = static_cast<float>(iHeight) * 0.5f;
    // The sphere covers at least the height: height 100 with radius 20 gives 50, and with radius
    // 80 it stays 80.
    const float fRadius = iRadius < iHeight / 2 ? fHalfHeight : static_cast<float>(iRadius);
    const NiVec3 kCentre = WorldToScene(fX, fY, fZ + fHalfHeight);
    return IsBoundOnScreen(kCentre.x, kCentre.y, kCentre.z, fRadius, bEitherInFront ? 1 : 0) != 0;
}

void ShiftFigureOrigins(float fDx, float fDy)
{
    for (int i = 1; i < kFigureSlots; ++i)
        Shift(GetFigureRoot(i), fDx, fDy);
    for (int i = 1; i < kObjectNodeTableSize; ++i)
        Shift(GetObjectNodeModel(i), fDx, fDy);
}
