/*
 * Turns a loaded model tree into one ready for figures by pruning and editing it in place.
 * PrepareFigureModel runs its passes in a fixed order: structure first (LOD children, grouping
 * nodes, hidden meshes and lights), then properties and skin data, with a state refresh after both
 * halves. The passes are recursive walks over child arrays that can hold null slots. The hardware
 * flag is shared state, true until SetHardwareFiguresSupported changes it, and is read while a
 * model is prepared, so a later change does not alter models already done.
 */
#include "game/figures/templates/prepare_figure_model.h"

#include <cstring>
#include <vector>

#include "engine/core/light/ni_light.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

bool g_bHardwareFigures = true;

bool NameStartsWith(const NiAVObject* pkObject, const char* pcPrefix)
{
    const char* pcName = pkObject->GetName();
    return pcName && std::strncmp(pcName, pcPrefix, std::strlen(pcPrefix)) == 0;
}

NiNode* AsNode(NiAVObject* pkObject)
{
    return NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject));
}

void RemoveLodChildren(NiNode* pkNode)
{
    // The index moves on after a removal, so this relies on RemoveChildAt emptying the slot
    // without shifting later children.
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetChildAt(i);
        if (!pkChild)
            continue;
        if (NameStartsWith(pkChild, "Lod"))
            pkNode->RemoveChildAt(i);
        else if (NiNode* pkChildNode = AsNode(pkChild))
            RemoveLodChildren(pkChildNode);
    }
}

// Moves the children of every "__Wld" node to its parent and detaches it.
void DissolveGroupingNodes(NiNode* pkNode)
{
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiNode* pkChild = AsNode(pkNode->GetChildAt(i));
        if (!pkChild)
            continue;
        // Inner groups are dissolved first, so a group nested in another has already handed its
        // children up before the outer one is emptied.
        DissolveGroupingNodes(pkChild);
        if (!NameStartsWith(pkChild, "__Wld"))
            continue;
        // Keeps the group alive once its parent lets go of it, as its children are still to be
        // moved.
        ObjectRef<NiNode> spGroup = pkChild;
        pkNode->RemoveChildAt(i);
        for (uint32_t j = 0; j < spGroup->GetArrayCount(); ++j) {
            if (ObjectRef<NiAVObject> spMoved = spGroup->RemoveChildAt(j))
                pkNode->AddChild(spMoved);
        }
    }
}

void RemoveHiddenMeshesAndLights(NiNode* pkNode, bool bStripLights)
{
    // Belongs to one node's child list, as the recursion starts with a fresh flag. With two hidden
    // meshes A and B under a node, A is removed and B stays; lights have no such limit.
    bool bHiddenMeshRemoved = false;
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetChildAt(i);
        if (!pkChild)
            continue;
        if (!bHiddenMeshRemoved && pkChild->GetAppCulled() && NiIsKindOf(&NiTriShape::ms_kClassInfo, pkChild)) {
            pkNode->RemoveChildAt(i);
            bHiddenMeshRemoved = true;
        } else if (bStripLights && NiIsKindOf(&NiLight::ms_kClassInfo, pkChild)) {
            pkNode->RemoveChildAt(i);
        } else if (NiNode* pkChildNode = AsNode(pkChild)) {
            RemoveHiddenMeshesAndLights(pkChildNode, bStripLights);
        }
    }
}

void PrepareObjects(NiAVObject* pkObject, bool bDropPartitions)
{
    if (!pkObject)
        return;
    pkObject->TakeProperty(NiProperty::ALPHA);
    pkObject->TakeProperty(NiProperty::ZBUFFER);
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(static_cast<NiObject*>(pkObject))) {
        NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
        if (bDropPartitions && pkSkin && pkSkin->GetSkinData())
            pkSkin->GetSkinData()->SetSkinPartition(nullptr);
    }
    if (NiNode* pkNode = AsNode(pkObject)) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            PrepareObjects(pkNode->GetChildAt(i), bDropPartitions);
    }
}

void UpdateAndRefresh(NiNode* pkModel)
{
    pkModel->RunUpdate(0.0f, true);
    pkModel->RefreshPropertyState();
    pkModel->RefreshEffectState();
}

}  // namespace

void SetHardwareFiguresSupported(bool bSupported)
{
    g_bHardwareFigures = bSupported;
}

bool HardwareFiguresSupported()
{
    return g_bHardwareFigures;
}

void PrepareFigureModel(bool bHardwareSkinned, bool bStripLights, NiNode* pkModel)
{
    if (!pkModel)
        return;
    RemoveLodChildren(pkModel);
    DissolveGroupingNodes(pkModel);
    RemoveHiddenMeshesAndLights(pkModel, bStripLights);
    UpdateAndRefresh(pkModel);
    // Partitions stay only when both the caller and the renderer use hardware skinning; either one
    // being false drops them.
    const bool bDropPartitions = !bHardwareSkinned || !g_bHardwareFigures;
    PrepareObjects(pkModel, bDropPartitions);
    // Set on the root so that descendants without a vertex colour property of their own inherit
    // it.
    ObjectRef<NiVertexColorProperty> spVertexColors = new NiVertexColorProperty;
    spVertexColors->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    spVertexColors->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    pkModel->TakeProperty(NiProperty::VERTEX_COLOR);
    pkModel->AddProperty(spVertexColors);
    // Properties have changed since the first refresh, so the state derived from them has to be
    // rebuilt.
    UpdateAndRefresh(pkModel);
}
