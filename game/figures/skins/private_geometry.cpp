/*
 * Walks a scene subtree and replaces geometry data with copies, so that later vertex edits stay
 * with that object. Skin data is copied too when it holds a partition, and a new skin instance
 * ties the copy to the same root and bones.
 */
#include "game/figures/skins/private_geometry.h"

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"

namespace {

bool HasCopyableData(const NiGeometryData* pkData)
{
    if (!pkData)
        return false;
    // The class must match exactly, so data of a derived class is refused and its geometry is left
    // as it was, skin included.
    const NiClassInfo* pkClass = pkData->GetClassInfo();
    return pkClass == &NiTriShapeData::ms_kClassInfo || pkClass == &NiTriStripsData::ms_kClassInfo;
}

void DuplicateOwnData(NiGeometry& kGeometry)
{
    NiGeometryData* pkData = kGeometry.GetModelData();
    if (!HasCopyableData(pkData))
        return;
    kGeometry.SetData(NiDynamicCast<NiGeometryData>(pkData->Copy()));
    // The skin data (which holds the partition) is shared between copies of
    // a skin: the geometry gets its own, with its own partition.
    NiSkinInstance* pkSkin = kGeometry.GetSkinInstance();
    NiSkinData* pkSkinData = pkSkin ? pkSkin->GetSkinData() : nullptr;
    if (!pkSkinData || !pkSkinData->GetSkinPartition())
        return;
    ObjectRef<NiSkinData> spOwnData = NiDynamicCast<NiSkinData>(pkSkinData->Copy());
    if (!spOwnData || spOwnData == pkSkinData)
        return;
    spOwnData->SetSkinPartition(NiDynamicCast<NiSkinPartition>(pkSkinData->GetSkinPartition()->Copy()));
    // The new instance is built before it replaces the old one, because the root and bones are
    // read from the old one through pkSkin.
    kGeometry.SetSkinInstance(new NiSkinInstance(spOwnData, pkSkin->GetRootParent(), pkSkin->GetBones()));
}

}  // namespace

void DuplicateGeometryData(NiAVObject* pkObject)
{
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(static_cast<NiObject*>(pkObject))) {
        DuplicateOwnData(*pkGeometry);
        return;
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject))) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            DuplicateGeometryData(pkNode->GetChildAt(i));
    }
}
