/*
 * Ties skinned part meshes to a figure's skeleton by bone name. AttachPartToSkeleton finds the
 * mesh, has RebindSkinBones build an instance that points at the skeleton's nodes, and then moves
 * the mesh itself out of the part model. RebindSkinBones can also serve a skin joined from several
 * meshes, filling one range of bone slots per call.
 */
#include "game/figures/skins/skin_binding.h"

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <vector>

#include "engine/core/extra/ni_strings_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "game/world/scene/node_names.h"

namespace {

// The first entry with that name decides, in any letter case; if it is not a strings entry the
// result is null.
const NiStringsExtraData* FindBoneList(const NiAVObject* pkMesh)
{
    for (uint32_t i = 0; i < pkMesh->GetExtraDataCount(); ++i) {
        const NiExtraData* pkExtra = pkMesh->GetExtraDataAt(i);
        if (pkExtra && pkExtra->GetName() && strcasecmp(pkExtra->GetName(), "bonelist") == 0)
            return NiDynamicCast<NiStringsExtraData>(pkExtra);
    }
    return nullptr;
}

}  // namespace

NiTriShape* FindTriShapeUnder(NiAVObject* pkObject, const char* pcName)
{
    return NiDynamicCast<NiTriShape>(static_cast<NiObject*>(FindFirstTriShape(FindObjectNoCase(pkObject, pcName))));
}

ObjectRef<NiSkinInstance> RebindSkinBones(NiTriShape* pkMesh, NiNode* pkSkeleton, const FigureNodeIndex& kBones,
                                          const NiSkinInstance* pkTarget, unsigned uiStart)
{
    NiSkinInstance* pkSource = pkMesh ? pkMesh->GetSkinInstance() : nullptr;
    if (!pkSource || !pkSource->GetSkinData() || !pkTarget || uiStart > pkTarget->GetBoneCount())
        return nullptr;
    // Starting from the target's bones keeps the slots outside the filled range, so a second call
    // can add to what a first one bound.
    std::vector<NiAVObject*> kNewBones(pkTarget->GetBones(), pkTarget->GetBones() + pkTarget->GetBoneCount());
    // The range is cut to the slots that are left: a source of 4 bones at start 3 in a target of 5
    // fills slots 3 and 4.
    const uint32_t uiCount = std::min(pkSource->GetSkinData()->GetBoneCount(), pkTarget->GetBoneCount() - uiStart);
    const NiStringsExtraData* pkList = FindBoneList(pkMesh);
    // A list of another length cannot be matched slot by slot, so the current bones' names are
    // used instead.
    const bool bUseList = pkList && pkList->GetSize() == uiCount;
    for (uint32_t j = 0; j < uiCount; ++j) {
        const char* pcName = nullptr;
        if (bUseList)
            pcName = pkList->GetValue(j);
        else if (j < pkSource->GetBoneCount() && pkSource->GetBones()[j])
            pcName = pkSource->GetBones()[j]->GetName();
        NiNode* pkBone = FindIndexedNode(kBones, pcName);
        kNewBones[uiStart + j] = pkBone ? static_cast<NiAVObject*>(pkBone) : pkSkeleton;
    }
    return new NiSkinInstance(pkTarget->GetSkinData(), pkSkeleton, kNewBones.data());
}

bool AttachPartToSkeleton(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiAVObject* pkPart,
                          const char* pcNodeName, const char* pcNewName)
{
    NiTriShape* pkMesh = FindTriShapeUnder(pkPart, pcNodeName);
    if (!pkMesh || !pkMesh->GetSkinInstance() || !pkSkeleton)
        return false;
    // This reference keeps the mesh alive between leaving its parent and joining the skeleton.
    ObjectRef<NiTriShape> spMesh = pkMesh;
    pkMesh->SetSkinInstance(RebindSkinBones(pkMesh, pkSkeleton, kBones, pkMesh->GetSkinInstance(), 0));
    if (NiGeometryData* pkData = pkMesh->GetModelData())
        pkData->SetConsistency(NiGeometryData::MUTABLE);
    // World values are taken because the mesh is about to lose its parents' transforms. No update
    // runs here, so they must be current before the call.
    pkMesh->m_localRotate = pkMesh->m_worldRotate;
    pkMesh->m_localTranslate = pkMesh->m_worldTranslate;
    pkMesh->m_fLocalScale = std::fabs(pkMesh->m_worldScale);
    pkMesh->SetName(pcNewName);
    if (NiNode* pkParent = pkMesh->GetParent())
        pkParent->RemoveChild(pkMesh);
    pkSkeleton->AddChild(pkMesh);
    return true;
}
