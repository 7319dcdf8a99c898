/*
 * Brings skin partitions within a bone limit and offers the merging and copying of single
 * partitions. RepartitionSkin walks a subtree; a skinned geometry has its partitions built anew
 * when one breaks the limits, else those whose bones fit together are merged. UnionBoneCount
 * decides whether two fit and fills the sorted union, which MergePartitions then needs to write
 * the new record. A partition numbers vertices and bones locally, with one array leading back to
 * the geometry's vertices and one to the skin's bones, and much of the code translates between
 * these numberings.
 */
#include "game/figures/skins/skin_partitions.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_based_geom.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

constexpr uint32_t kIndexLimit = 65535;
// Marks a geometry vertex that has no new number yet. Merged vertex totals stay below kIndexLimit,
// so no real index reaches this value.
constexpr uint16_t kUnseen = 0xFFFF;
// Palette entries are bytes, so a partition can address bone slots 0 to 255 at most.
constexpr int kMaxBoneLimit = 256;

// An empty or missing source gives null, so callers that go on to change the copy test it first.
template <class T>
T* CopyOf(const T* pkSource, uint32_t uiCount)
{
    if (!pkSource || uiCount == 0)
        return nullptr;
    T* pkCopy = new T[uiCount];
    std::copy(pkSource, pkSource + uiCount, pkCopy);
    return pkCopy;
}

// The counts stay as they were, so a caller has to set them again along with the new arrays.
void FreeArrays(SkinPartitionRecord& kPartition)
{
    delete[] kPartition.m_pusBones;
    delete[] kPartition.m_pfWeights;
    delete[] kPartition.m_pusVertexMap;
    delete[] kPartition.m_pucBonePalette;
    delete[] kPartition.m_pusTriList;
    delete[] kPartition.m_pusStripLengths;
    kPartition.m_pusBones = nullptr;
    kPartition.m_pfWeights = nullptr;
    kPartition.m_pusVertexMap = nullptr;
    kPartition.m_pucBonePalette = nullptr;
    kPartition.m_pusTriList = nullptr;
    kPartition.m_pusStripLengths = nullptr;
}

// Position of a bone in the union, 0 when it is not there.
uint8_t UnionSlot(const std::vector<uint16_t>& kUnion, uint16_t usBone)
{
    // The binary search needs the union in ascending order, which UnionBoneCount gets from a
    // std::set. With at most 256 bones the position fits the byte.
    const auto it = std::lower_bound(kUnion.begin(), kUnion.end(), usBone);
    return it != kUnion.end() && *it == usBone ? static_cast<uint8_t>(it - kUnion.begin()) : 0;
}

// Every triangle names a vertex of the partition and every palette entry a
// bone of it (partitions come from files).
bool IsWellFormed(const SkinPartitionRecord& kPartition)
{
    if (kPartition.m_usTriangles != 0 && (!kPartition.m_pusTriList || !kPartition.m_pusVertexMap))
        return false;
    for (uint32_t i = 0; i < 3u * kPartition.m_usTriangles; ++i) {
        if (kPartition.m_pusTriList[i] >= kPartition.m_usVertices)
            return false;
    }
    const uint32_t uiSlots = uint32_t(kPartition.m_usVertices) * kPartition.m_usBonesPerVertex;
    // A missing palette is accepted here; MergePartitions then writes no bone slots for that
    // source.
    for (uint32_t i = 0; kPartition.m_pucBonePalette && i < uiSlots; ++i) {
        if (kPartition.m_pucBonePalette[i] >= kPartition.m_usBones)
            return false;
    }
    return kPartition.m_usBones == 0 || kPartition.m_pusBones;
}

bool NeedsRebuild(const NiSkinPartition* pkSkin, int iLimit, int iBonesPerVertex)
{
    if (!pkSkin || pkSkin->GetPartitionCount() == 0)
        return true;
    for (uint32_t i = 0; i < pkSkin->GetPartitionCount(); ++i) {
        const SkinPartitionRecord& kPartition = pkSkin->GetPartitions()[i];
        // One partition over either limit, or without a palette, is enough to have the whole set
        // rebuilt.
        if (kPartition.m_usBones > iLimit || kPartition.m_usBonesPerVertex > iBonesPerVertex ||
            !kPartition.m_pucBonePalette)
            return true;
    }
    return false;
}

// Merges each partition into the first earlier entry whose union with it
// fits, else keeps it as a new entry; false when nothing merged.
bool MergeFittingPartitions(NiSkinPartition& kSkin, int iLimit)
{
    std::vector<std::unique_ptr<SkinPartitionRecord>> kEntries;
    bool bMerged = false;
    std::vector<uint16_t> kUnion;
    for (uint32_t i = 0; i < kSkin.GetPartitionCount(); ++i) {
        const SkinPartitionRecord& kNext = kSkin.GetPartitions()[i];
        bool bTaken = false;
        for (auto& spEntry : kEntries) {
            // First fit, not best fit. With a limit of 4 and bones {1,2}, {3,4,5}, {2,3}, the
            // second needs 5 bones with the first and becomes its own entry, while the third joins
            // the first as {1,2,3}, leaving two partitions.
            const int iCount = UnionBoneCount(*spEntry, kNext, iLimit, kUnion);
            // A count of 0 means that neither has bones and iLimit + 1 means a refusal; both leave
            // the entry alone.
            if (iCount < 1 || iCount > iLimit)
                continue;
            // MergePartitions frees its output's arrays first, so the entry, being an input,
            // cannot also be the output.
            auto spMerged = std::make_unique<SkinPartitionRecord>();
            MergePartitions(*spEntry, kNext, kUnion, *spMerged);
            spEntry = std::move(spMerged);
            bTaken = bMerged = true;
            break;
        }
        if (!bTaken) {
            auto spCopy = std::make_unique<SkinPartitionRecord>();
            spCopy->CopyFrom(kNext);
            kEntries.push_back(std::move(spCopy));
        }
    }
    if (!bMerged)
        return false;
    auto* pkRecords = new SkinPartitionRecord[kEntries.size()];
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        pkRecords[i].CopyFrom(*kEntries[i]);
    // The old partitions are replaced only now because kNext refers into their array during the
    // loop above.
    kSkin.SetPartitions(pkRecords, static_cast<uint32_t>(kEntries.size()));
    return true;
}

// The partitions hang on the skin data, so the change reaches every geometry that shares it.
void RepartitionGeometry(NiTriBasedGeom& kGeometry, int iLimit, int iBonesPerVertex)
{
    NiSkinInstance* pkInstance = kGeometry.GetSkinInstance();
    NiSkinData* pkSkinData = pkInstance ? pkInstance->GetSkinData() : nullptr;
    auto* pkData = NiDynamicCast<NiTriBasedGeomData>(static_cast<NiObject*>(kGeometry.GetModelData()));
    if (!pkSkinData || !pkData)
        return;
    NiSkinPartition* pkSkin = pkSkinData->GetSkinPartition();
    if (NeedsRebuild(pkSkin, iLimit, iBonesPerVertex)) {
        ObjectRef<NiSkinPartition> spBuilt = new NiSkinPartition;
        // A limit of 256 would wrap to 0 in a byte, so it is passed as 255. If the build fails,
        // the skin data keeps its old partition.
        if (spBuilt->Build(*pkData, *pkSkinData, static_cast<uint8_t>(std::min(iLimit, 255)),
                           static_cast<uint8_t>(iBonesPerVertex), true))
            pkSkinData->SetSkinPartition(spBuilt);
        return;
    }
    MergeFittingPartitions(*pkSkin, iLimit);
}

}  // namespace

// Returns the number of distinct bones, or iLimit + 1 with an empty union when the two must not be
// merged: strips, inconsistent indices, too many triangles or vertices, or too many bones. Bones
// {2,5,9} and {5,7} give {2,5,7,9} and 4; under a limit of 3 the fourth insertion stops the count.
int UnionBoneCount(const SkinPartitionRecord& kA, const SkinPartitionRecord& kB, int iLimit,
                   std::vector<uint16_t>& kUnion)
{
    kUnion.clear();
    if (kA.m_usStrips != 0 || kB.m_usStrips != 0 || !IsWellFormed(kA) || !IsWellFormed(kB) ||
        uint32_t(kA.m_usTriangles) + kB.m_usTriangles >= kIndexLimit ||
        uint32_t(kA.m_usVertices) + kB.m_usVertices >= kIndexLimit)
        return iLimit + 1;
    std::set<uint16_t> kBones;
    for (const SkinPartitionRecord* pkSource : {&kA, &kB}) {
        for (uint16_t i = 0; i < pkSource->m_usBones; ++i) {
            kBones.insert(pkSource->m_pusBones[i]);
            if (static_cast<int>(kBones.size()) > iLimit)
                return iLimit + 1;
        }
    }
    kUnion.assign(kBones.begin(), kBones.end());
    return static_cast<int>(kUnion.size());
}

// Works in two passes: the triangles decide which vertices are kept and how they are numbered,
// then weights and palette are moved to those numbers. The union must be sorted and hold the bones
// of both inputs, and kOut must be neither of them.
void MergePartitions(const SkinPartitionRecord& kA, const SkinPartitionRecord& kB,
                     const std::vector<uint16_t>& kUnion, SkinPartitionRecord& kOut)
{
    FreeArrays(kOut);
    const uint16_t usBonesPerVertex = std::max(kA.m_usBonesPerVertex, kB.m_usBonesPerVertex);
    std::vector<uint16_t> kNewIndex;
    std::vector<uint16_t> kVertexMap;
    std::vector<uint16_t> kTriangles;
    // B goes first, and vertices are numbered in order of first use. If B's triangle uses geometry
    // vertices 10, 11, 12 and A's uses 11, 12, 13, the lists become 0, 1, 2 and 1, 2, 3 with the
    // map {10,11,12,13}, so shared vertices are stored once.
    for (const SkinPartitionRecord* pkSource : {&kB, &kA}) {
        for (uint32_t i = 0; i < 3u * pkSource->m_usTriangles; ++i) {
            const uint16_t usGeometryVertex = pkSource->m_pusVertexMap[pkSource->m_pusTriList[i]];
            if (usGeometryVertex >= kNewIndex.size())
                kNewIndex.resize(usGeometryVertex + 1u, kUnseen);
            if (kNewIndex[usGeometryVertex] == kUnseen) {
                kNewIndex[usGeometryVertex] = static_cast<uint16_t>(kVertexMap.size());
                kVertexMap.push_back(usGeometryVertex);
            }
            kTriangles.push_back(kNewIndex[usGeometryVertex]);
        }
    }
    const std::size_t uiSlots = kVertexMap.size() * usBonesPerVertex;
    std::vector<float> kWeights(uiSlots, 0.0f);
    std::vector<uint8_t> kPalette(uiSlots, 0);
    // For a vertex found in both partitions A's values are written last and replace B's.
    for (const SkinPartitionRecord* pkSource : {&kB, &kA}) {
        for (uint16_t v = 0; v < pkSource->m_usVertices; ++v) {
            const uint16_t usGeometryVertex = pkSource->m_pusVertexMap[v];
            // A vertex that no triangle uses was given no number and is dropped.
            if (usGeometryVertex >= kNewIndex.size() || kNewIndex[usGeometryVertex] == kUnseen)
                continue;
            const std::size_t uiBase = std::size_t(kNewIndex[usGeometryVertex]) * usBonesPerVertex;
            for (uint16_t w = 0; w < pkSource->m_usBonesPerVertex; ++w) {
                // Source and output may have different strides. Vertex 3 of a source with 2 bones
                // per vertex is read from slot 6; as new vertex 5 in an output with 4 it is
                // written from slot 20.
                const std::size_t uiFrom = std::size_t(v) * pkSource->m_usBonesPerVertex + w;
                kWeights[uiBase + w] = pkSource->m_pfWeights ? pkSource->m_pfWeights[uiFrom] : 0.0f;
                if (pkSource->m_pucBonePalette)
                    kPalette[uiBase + w] =
                        UnionSlot(kUnion, pkSource->m_pusBones[pkSource->m_pucBonePalette[uiFrom]]);
            }
        }
    }
    kOut.m_usBones = static_cast<uint16_t>(kUnion.size());
    kOut.m_usVertices = static_cast<uint16_t>(kVertexMap.size());
    kOut.m_usTriangles = static_cast<uint16_t>(kTriangles.size() / 3);
    kOut.m_usStrips = 0;
    kOut.m_usBonesPerVertex = usBonesPerVertex;
    kOut.m_pusBones = CopyOf(kUnion.data(), static_cast<uint32_t>(kUnion.size()));
    kOut.m_pusVertexMap = CopyOf(kVertexMap.data(), static_cast<uint32_t>(kVertexMap.size()));
    kOut.m_pusTriList = CopyOf(kTriangles.data(), static_cast<uint32_t>(kTriangles.size()));
    kOut.m_pfWeights = CopyOf(kWeights.data(), static_cast<uint32_t>(uiSlots));
    kOut.m_pucBonePalette = CopyOf(kPalette.data(), static_cast<uint32_t>(uiSlots));
}

// Only the bone list and the vertex map are moved by the offsets, because the palette and the
// triangle list point into those two arrays. The target's old arrays are freed first, so it must
// not be the source.
void CopyPartition(SkinPartitionRecord& kTarget, const SkinPartitionRecord& kSource, uint16_t usVertexOffset,
                   uint16_t usBoneOffset)
{
    FreeArrays(kTarget);
    kTarget.m_usVertices = kSource.m_usVertices;
    kTarget.m_usTriangles = kSource.m_usTriangles;
    kTarget.m_usBones = kSource.m_usBones;
    kTarget.m_usBonesPerVertex = kSource.m_usBonesPerVertex;
    kTarget.m_usStrips = 0;
    const uint32_t uiSlots = uint32_t(kSource.m_usVertices) * kSource.m_usBonesPerVertex;
    kTarget.m_pusBones = CopyOf(kSource.m_pusBones, kSource.m_usBones);
    for (uint16_t i = 0; kTarget.m_pusBones && i < kTarget.m_usBones; ++i)
        kTarget.m_pusBones[i] = static_cast<uint16_t>(kTarget.m_pusBones[i] + usBoneOffset);
    kTarget.m_pusVertexMap = CopyOf(kSource.m_pusVertexMap, kSource.m_usVertices);
    for (uint16_t i = 0; kTarget.m_pusVertexMap && i < kTarget.m_usVertices; ++i)
        kTarget.m_pusVertexMap[i] = static_cast<uint16_t>(kTarget.m_pusVertexMap[i] + usVertexOffset);
    kTarget.m_pfWeights = CopyOf(kSource.m_pfWeights, uiSlots);
    kTarget.m_pucBonePalette = CopyOf(kSource.m_pucBonePalette, uiSlots);
    // A source drawn as strips keeps only the whole triangles its index list
    // holds.
    const uint32_t uiIndices = std::min(3u * kSource.m_usTriangles, kSource.GetIndexCount()) / 3u * 3u;
    kTarget.m_usTriangles = static_cast<uint16_t>(uiIndices / 3u);
    kTarget.m_pusTriList = CopyOf(kSource.m_pusTriList, uiIndices);
}

// A geometry ends the descent, a node passes the call on to its children, and any other object is
// left alone.
void RepartitionSkin(NiAVObject* pkObject, int iLimit, int iBonesPerVertex)
{
    iLimit = std::min(iLimit, kMaxBoneLimit);
    if (auto* pkGeometry = NiDynamicCast<NiTriBasedGeom>(static_cast<NiObject*>(pkObject))) {
        RepartitionGeometry(*pkGeometry, iLimit, iBonesPerVertex);
        return;
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject))) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            RepartitionSkin(pkNode->GetChildAt(i), iLimit, iBonesPerVertex);
    }
}
