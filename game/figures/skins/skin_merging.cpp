/*
 * Joins two skinned triangle meshes into one, geometry first and skin second. Arrays are
 * concatenated with A in front, and what names a vertex or bone of B is raised by A's counts:
 * triangle indices, bone vertex lists and partition maps. The joined skin starts with the skeleton
 * root in every bone slot, then one RebindSkinBones call per mesh fills its range.
 * MergePartsToSkeleton wraps this for two part models and creates, places and names the target
 * mesh itself.
 */
#include "game/figures/skins/skin_merging.h"

#include <algorithm>
#include <vector>

#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "game/figures/skins/skin_binding.h"
#include "game/figures/skins/skin_partitions.h"

namespace {

// An attribute survives only when both meshes have it, because a half-filled array would leave
// vertices without values; otherwise the result is null. The new array passes to the caller.
template <class T>
T* Joined(const T* pkA, uint32_t uiA, const T* pkB, uint32_t uiB)
{
    if (!pkA || !pkB)
        return nullptr;
    T* pkOut = new T[uiA + uiB];
    std::copy(pkA, pkA + uiA, pkOut);
    std::copy(pkB, pkB + uiB, pkOut + uiA);
    return pkOut;
}

NiPoint2* JoinedTextureSets(const NiGeometryData& kA, const NiGeometryData& kB, uint16_t& usSets)
{
    usSets = kA.GetTextureSets();
    if (usSets == 0 || kB.GetTextureSets() == 0 || !kA.GetTextures() || !kB.GetTextures()) {
        usSets = 0;
        return nullptr;
    }
    const uint32_t uiA = kA.GetVertexCount();
    const uint32_t uiB = kB.GetVertexCount();
    auto* pkOut = new NiPoint2[(uiA + uiB) * usSets];
    // Sets lie one after another. With 4 vertices and 2 sets in A, and 3 vertices and 1 set in B,
    // the output has 14 points; set 1 starts at 7 and its B part at 11, where B's last set is
    // repeated. Sets beyond A's count are dropped.
    for (uint16_t s = 0; s < usSets; ++s) {
        const NiPoint2* pkSetA = kA.GetTextures() + s * uiA;
        const NiPoint2* pkSetB = kB.GetTextures() + std::min<uint16_t>(s, kB.GetTextureSets() - 1) * uiB;
        std::copy(pkSetA, pkSetA + uiA, pkOut + s * (uiA + uiB));
        std::copy(pkSetB, pkSetB + uiB, pkOut + s * (uiA + uiB) + uiA);
    }
    return pkOut;
}

void CopyBone(NiSkinData::BoneData& kTarget, const NiSkinData::BoneData& kSource, uint16_t usVertexOffset)
{
    kTarget.m_kSkinToBone = kSource.m_kSkinToBone;
    kTarget.m_kBound = kSource.m_kBound;
    kTarget.m_usVerts = kSource.m_usVerts;
    kTarget.m_pkBoneVertData = kSource.m_usVerts ? new NiSkinData::BoneVertData[kSource.m_usVerts] : nullptr;
    for (uint16_t i = 0; i < kSource.m_usVerts; ++i) {
        kTarget.m_pkBoneVertData[i] = kSource.m_pkBoneVertData[i];
        // With 100 vertices in A, an entry for B's vertex 5 becomes 105; A's own bones are copied
        // with offset 0.
        kTarget.m_pkBoneVertData[i].m_usVert = static_cast<uint16_t>(kSource.m_pkBoneVertData[i].m_usVert +
                                                                      usVertexOffset);
    }
}

ObjectRef<NiSkinPartition> JoinedPartitions(const NiSkinData& kA, const NiSkinData& kB, uint16_t usVerticesA)
{
    const NiSkinPartition* pkA = kA.GetSkinPartition();
    const NiSkinPartition* pkB = kB.GetSkinPartition();
    // When either skin has no partitions the joined skin data gets none, since one side's alone
    // would cover only part of the triangles.
    if (!pkA || !pkB)
        return nullptr;
    const uint32_t uiCount = pkA->GetPartitionCount() + pkB->GetPartitionCount();
    auto* pkRecords = new SkinPartitionRecord[uiCount];
    for (uint32_t i = 0; i < pkA->GetPartitionCount(); ++i)
        CopyPartition(pkRecords[i], pkA->GetPartitions()[i], 0, 0);
    // B's bone numbers rise by A's bone count, matching the order in which MergeSkinnedMeshes lays
    // out the bone data. Triangle lists and palettes need no shift because they count within their
    // own partition.
    for (uint32_t i = 0; i < pkB->GetPartitionCount(); ++i)
        CopyPartition(pkRecords[pkA->GetPartitionCount() + i], pkB->GetPartitions()[i], usVerticesA,
                      static_cast<uint16_t>(kA.GetBoneCount()));
    ObjectRef<NiSkinPartition> spJoined = new NiSkinPartition;
    spJoined->SetPartitions(pkRecords, uiCount);
    return spJoined;
}

}  // namespace

void MergeSkinnedMeshes(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiTriShape& kA, NiTriShape& kB,
                        NiTriShape& kTarget, const NiRGBA& kColourA, const NiRGBA& kColourB, bool bUseColours)
{
    auto* pkDataA = NiDynamicCast<NiTriShapeData>(static_cast<NiObject*>(kA.GetModelData()));
    auto* pkDataB = NiDynamicCast<NiTriShapeData>(static_cast<NiObject*>(kB.GetModelData()));
    NiSkinInstance* pkSkinA = kA.GetSkinInstance();
    NiSkinInstance* pkSkinB = kB.GetSkinInstance();
    if (!pkDataA || !pkDataB || !pkSkinA || !pkSkinB || !pkSkinA->GetSkinData() || !pkSkinB->GetSkinData())
        return;
    const uint16_t usA = pkDataA->GetVertexCount();
    const uint16_t usB = pkDataB->GetVertexCount();
    // Indices and counts are 16-bit, so 40000 and 30000 vertices are refused. Up to this point the
    // target has not been touched.
    if (uint32_t(usA) + usB > 0xFFFF || uint32_t(pkDataA->GetTriangleCount()) + pkDataB->GetTriangleCount() > 0xFFFF)
        return;
    const auto usVertices = static_cast<uint16_t>(usA + usB);
    NiVec3* pkPositions = Joined(pkDataA->GetVertices(), usA, pkDataB->GetVertices(), usB);
    NiVec3* pkNormals = Joined(pkDataA->GetNormals(), usA, pkDataB->GetNormals(), usB);
    const uint32_t uiIndicesA = 3u * pkDataA->GetTriangleCount();
    const uint32_t uiIndicesB = 3u * pkDataB->GetTriangleCount();
    uint16_t* pusTriangles = Joined(pkDataA->GetTriList(), uiIndicesA, pkDataB->GetTriList(), uiIndicesB);
    // B's indices still count from 0; without the shift its triangles would be drawn with A's
    // vertices.
    for (uint32_t i = uiIndicesA; pusTriangles && i < uiIndicesA + uiIndicesB; ++i)
        pusTriangles[i] = static_cast<uint16_t>(pusTriangles[i] + usA);
    uint16_t usSets = 0;
    NiPoint2* pkTextures = JoinedTextureSets(*pkDataA, *pkDataB, usSets);
    NiRGBA* pkColours = nullptr;
    // The two flat colours replace any vertex colours of the sources, which are not read in this
    // case.
    if (bUseColours) {
        pkColours = new NiRGBA[usVertices];
        std::fill(pkColours, pkColours + usA, kColourA);
        std::fill(pkColours + usA, pkColours + usVertices, kColourB);
    } else {
        pkColours = Joined(pkDataA->GetColors(), usA, pkDataB->GetColors(), usB);
    }
    ObjectRef<NiTriShapeData> spData =
        new NiTriShapeData(usVertices, pkPositions, pkNormals, pkColours, pkTextures, usSets, 0,
                           static_cast<uint16_t>((uiIndicesA + uiIndicesB) / 3), pusTriangles);
    kTarget.SetData(spData);

    const NiSkinData& kSkinDataA = *pkSkinA->GetSkinData();
    const NiSkinData& kSkinDataB = *pkSkinB->GetSkinData();
    const uint32_t uiBonesA = kSkinDataA.GetBoneCount();
    // Bones used by both meshes are not shared: each mesh keeps its own slots, so 20 and 15 bones
    // give 35.
    const uint32_t uiBones = uiBonesA + kSkinDataB.GetBoneCount();
    auto* pkBoneData = new NiSkinData::BoneData[uiBones];
    for (uint32_t i = 0; i < uiBonesA; ++i)
        CopyBone(pkBoneData[i], kSkinDataA.GetBoneData()[i], 0);
    for (uint32_t i = uiBonesA; i < uiBones; ++i)
        CopyBone(pkBoneData[i], kSkinDataB.GetBoneData()[i - uiBonesA], usA);
    // The root-to-skin transform, like the root parent below, comes from A alone; B's is not
    // consulted.
    ObjectRef<NiSkinData> spSkinData =
        new NiSkinData(uiBones, pkBoneData, kSkinDataA.GetRootParentToSkin(), spData->GetVertices());
    spSkinData->SetSkinPartition(JoinedPartitions(kSkinDataA, kSkinDataB, usA));
    // The first rebind needs a target that already has every slot. With 20 and 15 bones it fills
    // slots 0 to 19, and the second call keeps those and fills 20 to 34.
    std::vector<NiAVObject*> kStartBones(uiBones, pkSkeleton);
    ObjectRef<NiSkinInstance> spSkin = new NiSkinInstance(spSkinData, pkSkinA->GetRootParent(), kStartBones.data());
    spSkin = RebindSkinBones(&kA, pkSkeleton, kBones, spSkin, 0);
    if (spSkin)
        spSkin = RebindSkinBones(&kB, pkSkeleton, kBones, spSkin, uiBonesA);
    kTarget.SetSkinInstance(spSkin);
    spData->SetConsistency(NiGeometryData::STATIC);
}

void MergePartsToSkeleton(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiAVObject* pkPartA,
                          NiAVObject* pkPartB, const char* pcNameA, const char* pcNameB, const NiRGBA& kColourA,
                          const NiRGBA& kColourB, const char* pcNewName)
{
    NiTriShape* pkA = FindTriShapeUnder(pkPartA, pcNameA);
    NiTriShape* pkB = FindTriShapeUnder(pkPartB, pcNameB);
    if (!pkSkeleton || !pkA || !pkB || !pkA->GetSkinInstance() || !pkB->GetSkinInstance())
        return;
    // Both parts are updated before A's world transform is read for the placement of the merged
    // mesh.
    pkPartA->RunUpdate(0.0f, false);
    pkPartB->RunUpdate(0.0f, false);
    ObjectRef<NiTriShape> spMerged = new NiTriShape;
    spMerged->SetLocalTransform(pkA->GetWorldTransform());
    spMerged->SetName(pcNewName);
    pkSkeleton->AddChild(spMerged);
    // Copies keep later property changes on the merged mesh away from the part. Empty slots are
    // skipped, and B's properties are not carried over.
    for (uint32_t i = 0; i < pkA->GetPropertyCount(); ++i) {
        if (NiProperty* pkProperty = pkA->GetPropertyAt(i))
            spMerged->AddProperty(NiDynamicCast<NiProperty>(pkProperty->Copy()));
    }
    MergeSkinnedMeshes(pkSkeleton, kBones, *pkA, *pkB, *spMerged, kColourA, kColourB, true);
}
