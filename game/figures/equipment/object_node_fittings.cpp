/*
 * Adds the extras of an object node, found by its index: a figure shader on a named part, a name
 * plate as a label, and the settings for collision tests. Each function works alone on the node's
 * model, which must be in place first.
 */
#include "game/figures/equipment/object_node_fittings.h"

#include <cstdint>

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/scene/node_names.h"
#include "util/text/bounded_text.h"

namespace {

constexpr std::uint32_t kUntinted = 0xFFFFFFFFu;
constexpr float kLabelScale = 0.25f;
constexpr float kLabelSize = 1.0f;
// Collision models are kept in full detail at any distance.
constexpr float kCollisionFarDistance = 10000000.0f;

}  // namespace

void ObjectNodeApplyShader(int iIndex, int iFigure, const char* pcNode)
{
    if (NiAVObject* pkTarget = pcNode ? FindObjectNoCase(GetObjectNodeModel(iIndex), pcNode) : nullptr)
        ApplyFigureShaderFor(iFigure, pkTarget, kUntinted);
}

int ObjectNodeAddLabel(int iIndex, float fHeight, const char* pcText)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    // Checked before the plate is made, so that an empty index uses up no plate.
    if (!pkNode)
        return 0;
    const int iPlate = CreateNamePlateRecord(pcText, nullptr, nullptr, kPlateObjects, kSpecialPlateKind, kLabelScale,
                                             kLabelScale, kLabelSize);
    NiNode* pkPlate = NamePlateGetNode(iPlate);
    if (!pkPlate)
        return iPlate;
    // The height is in the object's own space, so the label moves and turns with the object.
    pkPlate->SetTranslation(0.0f, 0.0f, fHeight);
    pkNode->AddChild(pkPlate);
    pkPlate->RunUpdate(0.0f, false);
    return iPlate;
}

void ObjectNodeSetupCollision(int iIndex)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    if (!pkNode)
        return;
    SetLODRangeRecursive(pkNode, true, kCollisionFarDistance);
    ApplyNodeNameFlags(pkNode, false, false, false, nullptr);
    SetCollisionModeRecursive(pkNode);
    if (NiAVObject* pkSwitch = FindObjectNoCase(pkNode, "collisionswitch")) {
        char acName[32];
        // Index 42 gives "collisionswitchI00042", which lets the object be told from the node's
        // name. The renaming comes last, after the name flags have been read from the original
        // names.
        FormatBounded(acName, sizeof acName, "collisionswitchI%05d", iIndex);
        pkSwitch->SetName(acName);
    }
}
