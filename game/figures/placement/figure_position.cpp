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
    float fOriginX = 0.0f;
    float fOriginY = 0.0f;
    WldGetWorldOrigin(fOriginX, fOriginY);
    fX = pkNode->m_worldTranslate.x + fOriginX;
    fY = pkNode->m_worldTranslate.y + fOriginY;
    fZ = -pkNode->m_worldTranslate.z;
    return 1;
}

bool FigureIsOnScreen(int iIndex, float fX, float fY, float fZ, int iHeight, int iRadius, bool bEitherInFront)
{
    const FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    const NiNode* pkParent = pkRoot ? pkRoot->GetParent() : nullptr;
    if (!pkParent || pkParent->GetAppCulled())
        return false;
    float fOriginX = 0.0f;
    float fOriginY = 0.0f;
    WldGetWorldOrigin(fOriginX, fOriginY);
    const float fHalfHeight = static_cast<float>(iHeight) * 0.5f;
    const float fRadius = iRadius < iHeight / 2 ? fHalfHeight : static_cast<float>(iRadius);
    return IsBoundOnScreen(fX - fOriginX, fY - fOriginY, -fHalfHeight - fZ, fRadius, bEitherInFront ? 1 : 0) != 0;
}

void ShiftFigureOrigins(float fDx, float fDy)
{
    for (int i = 1; i < kFigureSlots; ++i)
        Shift(GetFigureRoot(i), fDx, fDy);
    for (int i = 1; i < kObjectNodeTableSize; ++i)
        Shift(GetObjectNodeModel(i), fDx, fDy);
}
