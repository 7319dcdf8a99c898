/*
 * Hangs copies of item models on a figure's skeleton and keeps track of them by slot in the
 * figure's record. FigureEquipItem looks the model up and hands over to FigureEquipModel, which
 * compares the slot's node name with the wanted item id, clears a different item, builds a new
 * node when needed, then shades it, hangs it on the attach node and sets its visibility. Animated
 * items also get an animation state in the same slot.
 */
#include "game/figures/equipment/figure_equipment_slots.h"

#include <cmath>
#include <cstring>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "game/figures/equipment/equipment_anim_state.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/scene/named_copy.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/items/item_catalogue.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kAnimatedItemKind = 1;
constexpr float kEquipmentRange = 2500.0f;
// Serves both as the colour white and as the mask that drops a colour's top byte.
constexpr std::uint32_t kUntinted = 0xFFFFFF;

bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < kEquipmentSlots;
}

// The slot must hold a node. The node is detached while its pointer is still in hand, and all four
// entries of the slot are emptied together so that no effect or animation state outlives the item.
// The caller must drop its own pointer to the node as well.
void ClearSlot(FigExtraData& kRecord, std::size_t uiSlot)
{
    NiNode* pkOld = kRecord.apkEquipmentNodes[uiSlot];
    if (NiNode* pkParent = pkOld->GetParent())
        pkParent->RemoveChild(pkOld);
    kRecord.apkEquipmentNodes[uiSlot] = nullptr;
    kRecord.apkHeldEffectNodes[uiSlot] = nullptr;
    kRecord.aspNodeSlots[uiSlot] = nullptr;
    kRecord.aspAttachmentSlots[uiSlot] = nullptr;
}

ObjectRef<NiNode> MakeEquipmentNode(NiNode& kModel, int iKind, const char* pcName, float fScale)
{
    NiAVObject* pkSource = &kModel;
    // An animated item is copied whole because its channels are bound to bones by name later;
    // other models give only their "item" node, or everything when they have none.
    if (iKind != kAnimatedItemKind) {
        if (NiAVObject* pkItem = FindObjectNoCase(&kModel, "item"))
            pkSource = pkItem;
    }
    ObjectRef<NiAVObject> spCopy = CopyKeepingNames(pkSource);
    NiAVObject* pkCopy = spCopy;
    if (!pkCopy)
        return nullptr;
    ObjectRef<NiLODNode> spNode = new NiLODNode;
    auto* pkRanges = new NiRangeLODData;
    pkRanges->SetRange(0, 0.0f, kEquipmentRange);
    spNode->SetLODData(pkRanges);
    spNode->AddChild(pkCopy);
    spNode->SetName(pcName);
    // Scale 0 keeps the node's default scale, and the sign is ignored: -0.5 gives 0.5.
    if (fScale != 0.0f)
        spNode->m_fLocalScale = std::fabs(fScale);
    return ObjectRef<NiNode>(spNode.Get());
}

}  // namespace

void PositionHeldItem(const char* pcHook, const char* pcAttachNode, NiNode* pkModel, NiNode* pkTarget)
{
    if (!pkModel || !pkTarget || !pcHook)
        return;
    NiAVObject* pkHook = nullptr;
    // For example, hook "HELD" on an attach node containing "L Held" tries "HELD2" first and falls
    // back to "HELD". These comparisons are case-sensitive, unlike the node search. When no hook
    // is found, the target keeps its placement.
    const bool bLeft = pcAttachNode && (std::strstr(pcAttachNode, "L Shield") || std::strstr(pcAttachNode, "L Held"));
    if (bLeft && std::strcmp(pcHook, "HELD") == 0)
        pkHook = FindObjectNoCase(pkModel, "HELD2");
    if (!pkHook)
        pkHook = FindObjectNoCase(pkModel, pcHook);
    if (!pkHook)
        return;
    pkTarget->m_localTranslate = pkHook->m_localTranslate;
    pkTarget->m_localRotate = pkHook->m_localRotate;
}

int FigureEquipModel(int iFigure, int iSlot, bool bItem, NiNode* pkModel, int iKind, int iItemId, const char* pcAttachNode,
                     bool bHidden, std::uint32_t uiColour, float fScale, const char* pcHook,
                     const std::int32_t* piActionAnimations)
{
    FigureRootNode* pkRoot = GetFigureRoot(iFigure);
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkRecord || !IsSlot(iSlot))
        return 0;
    const auto uiSlot = static_cast<std::size_t>(iSlot);
    char acName[16];
    // Item id 37 gives "Equip0037". The name is the slot's only note of which item it holds, so a
    // node with the same id is kept and its model and scale are not compared.
    FormatBounded(acName, sizeof acName, "Equip%04d", iItemId);
    NiNode* pkNode = pkRecord->apkEquipmentNodes[uiSlot];
    if (pkNode) {
        if (std::strcmp(pkNode->GetName(), acName) == 0) {
            PositionHeldItem(pcHook, pcAttachNode, pkModel, pkNode);
        } else {
            ClearSlot(*pkRecord, uiSlot);
            pkNode = nullptr;
        }
    }
    // Id 0 asks for "Equip0000", a name no node made here carries, so whatever the slot held has
    // been cleared by now.
    if (!bItem || iItemId == 0)
        return 1;
    NiNode* pkAttach = FindNodeNoCase(pkRoot, pcAttachNode);
    if (!pkAttach)
        return 0;
    // Declared outside the block so that the new node stays referenced until the attach node has
    // taken it as a child.
    ObjectRef<NiNode> spNew;
    if (!pkNode) {
        if (!pkModel)
            return 0;
        spNew = MakeEquipmentNode(*pkModel, iKind, acName, fScale);
        if (!spNew)
            return 0;
        PositionHeldItem(pcHook, pcAttachNode, pkModel, spNew);
        pkNode = spNew;
        pkRecord->apkEquipmentNodes[uiSlot] = pkNode;
        pkRecord->apkHeldEffectNodes[uiSlot] = nullptr;
        pkRecord->afEquipmentScales[uiSlot] = fScale;
    }
    const std::uint32_t uiTint = uiColour == 0 ? kUntinted : uiColour;
    // Only the lower 24 bits decide: 0x80FFFFFF counts as untinted, while 0xFF00FF00 leaves
    // 0x00FF00 and is passed on whole as a tint.
    if ((uiTint & kUntinted) == kUntinted)
        ApplyStealthFigureShader(iFigure, pkNode);
    else
        ApplyFigureShaderFor(iFigure, pkNode, uiTint);
    if (pkNode->GetParent() != pkAttach) {
        if (NiNode* pkParent = pkNode->GetParent())
            pkParent->RemoveChild(pkNode);
        pkAttach->AddChild(pkNode);
    }
    pkNode->SetAppCulled(bHidden);
    pkAttach->RunUpdate(0.0f, false);
    if (iKind == kAnimatedItemKind) {
        const int iMode = pcAttachNode && std::strstr(pcAttachNode, "Held") ? EquipmentAnimState::kPlaysAskedAction
                                                            : EquipmentAnimState::kPlaysFirstAction;
        // The channels are bound to the slot's own copy, not to the catalogue model. This also
        // runs when the same item is equipped again, so its animation starts over at action 0.
        ObjectRef<EquipmentAnimState> spState = CreateEquipmentAnimState(pkNode, piActionAnimations, iMode);
        FigExtraDataSetEquipmentAnimState(iSlot, pkRecord, spState);
    }
    return 1;
}

int FigureEquipItem(int iFigure, int iSlot, int iItemModel, int iItemId, const char* pcAttachNode, bool bHidden,
                    std::uint32_t uiColour, float fScale, const char* pcHook)
{
    NiNode* pkModel = iItemModel != 0 ? ItemCatalogGetNif(iItemModel) : nullptr;
    // A model number whose model cannot be loaded still counts as an item, which makes the call
    // fail with 0 when a new node has to be built.
    return FigureEquipModel(iFigure, iSlot, iItemModel != 0, pkModel, ItemCatalogGetKind(iItemModel), iItemId,
                            pcAttachNode, bHidden, uiColour, fScale, pcHook, GetItemHeldValues(iItemModel));
}

NiNode* FigureGetEquipment(int iFigure, int iSlot)
{
    const FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iFigure));
    return pkRecord && IsSlot(iSlot) ? pkRecord->apkEquipmentNodes[static_cast<std::size_t>(iSlot)] : nullptr;
}
