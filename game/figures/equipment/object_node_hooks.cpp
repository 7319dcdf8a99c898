/*
 * Shows or hides markers on the numbered hook nodes of an object. ObjectNodeSetupHookPoints finds
 * the hooks by name inside a container node and either hangs a copy of the marker model on each,
 * with collision turned on, or empties the hook and turns collision off.
 */
#include "game/figures/equipment/object_node_hooks.h"

#include <cstdint>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/scene/named_copy.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/scene_helpers.h"
#include "util/text/bounded_text.h"

namespace {

constexpr std::uint32_t kSiegeMarkerTint = 0xFF00FF00u;
constexpr std::uint32_t kMarkerTint = 0xFFFFFFFFu;
constexpr float kMarkerLift = 2.0f;

void ShowMarker(NiNode& kHook, const NiAVObject& kMarkerModel, int iNumber, int iOwner, int iKind)
{
    ObjectRef<NiAVObject> spMarker = CopyKeepingNames(&kMarkerModel);
    if (spMarker) {
        ApplyFigureShader(spMarker, iKind == kSiegeHookKind ? kSiegeMarkerTint : kMarkerTint);
        // Packs kind into bits 0-7, number into bits 8-15 and owner from bit 16 up. Number 3, kind
        // 2 and owner 5 give 768 + 2 + 327680 = 328450, so the name is "OHookPoint00328450".
        // Numbers above 255 wrap round.
        const std::uint32_t uiCode = ((static_cast<std::uint32_t>(iNumber) * 256u) % 65536u) |
                                     (static_cast<std::uint32_t>(iKind) & 255u) |
                                     (static_cast<std::uint32_t>(iOwner) * 65536u);
        char acName[32];
        FormatBounded(acName, sizeof acName, "OHookPoint%08d", static_cast<int>(uiCode));
        spMarker->SetName(acName);
        spMarker->SetTranslation(0.0f, 0.0f, kMarkerLift);
        kHook.AddChild(spMarker);
    }
    // Done after the marker is hung, so that the hook's collision data is made with the marker in
    // place.
    NiCollisionHelpers::CreateCollisionData(&kHook);
    SetCollisionMode(&kHook, kCollideTriangles);
}

void HideMarkers(NiNode& kHook)
{
    // Removes everything under the hook, not just markers.
    kHook.RemoveAllChildren();
    SetCollisionMode(&kHook, kCollideNone);
}

}  // namespace

int ObjectNodeSetupHookPoints(int iIndex, bool bShow, const char* pcPrefix, const char* pcContainer, int iCount,
                              int iOwner, int iKind)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    if (!pkNode)
        return iIndex;
    NiNode* pkContainer = FindNodeNoCase(pkNode, pcContainer);
    const NiNode* pkMarkerModel = ItemCatalogGetNif(kHookMarkerModel);
    if (!pkContainer || !pkMarkerModel || !pcPrefix)
        return 0;
    // Hooks count from 1 and iCount itself is left out: 5 handles 01 to 04. A missing hook ends
    // the call with 0, but the hooks before it stay changed.
    for (int i = 1; i < iCount; ++i) {
        char acName[64];
        FormatBounded(acName, sizeof acName, "%s%02d", pcPrefix, i);
        NiNode* pkHook = FindNodeNoCase(pkContainer, acName);
        if (!pkHook)
            return 0;
        if (bShow)
            ShowMarker(*pkHook, *pkMarkerModel, i, iOwner, iKind);
        else
            HideMarkers(*pkHook);
    }
    return iCount;
}
