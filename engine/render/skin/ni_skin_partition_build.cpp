// Splitting a skinned triangle mesh into partitions of a limited number of
// bones.

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_partition.h"

namespace {

// Ties a vertex to one bone. An InfluenceList belongs to one vertex and starts out in ascending
// bone order. A BoneSet must stay sorted and free of duplicates, because Contains, Union and
// IntersectionSize walk sets in step.
struct Influence {
    uint16_t m_usBone;
    float m_fWeight;
};
using InfluenceList = std::vector<Influence>;
using BoneSet = std::vector<uint16_t>;

// Scales the weights to a sum of 1, so 0.5 and 0.3 become 0.625 and 0.375. A list that is empty or
// sums to 0 is left alone, which avoids dividing by zero.
void Normalize(InfluenceList& kList)
{
    float fSum = 0.0f;
    for (const Influence& kInfluence : kList) {
        fSum += kInfluence.m_fWeight;
    }
    if (fSum > 0.0f) {
        for (Influence& kInfluence : kList) {
            kInfluence.m_fWeight /= fSum;
        }
    }
}

// Ignores weights and compares bones position by position, so it relies on both lists being in
// ascending bone order, as they are until LimitVertexBones sorts some of them by weight.
bool SameBones(const InfluenceList& kA, const InfluenceList& kB)
{
    return std::equal(kA.begin(), kA.end(), kB.begin(), kB.end(),
                      [](const Influence& a, const Influence& b) { return a.m_usBone == b.m_usBone; });
}

bool Contains(const BoneSet& kOuter, const BoneSet& kInner)
{
    return std::includes(kOuter.begin(), kOuter.end(), kInner.begin(), kInner.end());
}

BoneSet Union(const BoneSet& kA, const BoneSet& kB)
{
    BoneSet kOut;
    std::set_union(kA.begin(), kA.end(), kB.begin(), kB.end(), std::back_inserter(kOut));
    return kOut;
}

// Advances past the smaller bone of two sorted sets and counts the equal ones; {1,4,7} and {4,7,9}
// give 2.
size_t IntersectionSize(const BoneSet& kA, const BoneSet& kB)
{
    size_t uiCount = 0;
    for (auto a = kA.begin(), b = kB.begin(); a != kA.end() && b != kB.end();) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            ++uiCount;
            ++a;
            ++b;
        }
    }
    return uiCount;
}

// The work of one Build call.
class PartitionBuilder {
public:
    PartitionBuilder(const NiTriBasedGeomData& kMesh, const NiSkinData& kSkin, uint8_t ucBonesPerPartition,
                     uint8_t ucBonesPerVertex)
        : m_kMesh(kMesh), m_uiBonesPerPartition(ucBonesPerPartition), m_uiBonesPerVertex(ucBonesPerVertex),
          m_kInfluences(kMesh.GetVertexCount())
    {
        // Turns per-bone weight lists into per-vertex ones. Going through the bones in rising
        // order is what gives the influence lists their ascending order. Weights for vertices
        // outside the mesh are skipped.
        const NiSkinData::BoneData* pkBones = kSkin.GetBoneData();
        for (uint32_t b = 0; b < kSkin.GetBoneCount(); ++b) {
            for (uint16_t i = 0; pkBones[b].m_pkBoneVertData && i < pkBones[b].m_usVerts; ++i) {
                const NiSkinData::BoneVertData& kWeight = pkBones[b].m_pkBoneVertData[i];
                if (kWeight.m_usVert < m_kInfluences.size()) {
                    m_kInfluences[kWeight.m_usVert].push_back({static_cast<uint16_t>(b), kWeight.m_fWeight});
                }
            }
        }
        for (InfluenceList& kList : m_kInfluences) {
            Normalize(kList);
        }
        // Triangles that repeat a vertex index cover no area and are left out of all later steps.
        for (uint16_t t = 0; t < kMesh.GetTriangleCount(); ++t) {
            std::array<uint16_t, 3> kTri{};
            if (kMesh.GetTriangleIndices(t, kTri[0], kTri[1], kTri[2]) && kTri[0] != kTri[1] &&
                kTri[1] != kTri[2] && kTri[0] != kTri[2]) {
                m_kTriangles.push_back(kTri);
            }
        }
        // The two arrays are copied and then freed here. RemoveBone needs vertices at equal
        // positions to be neighbours in the order, and the rank to be a vertex's place in it.
        uint16_t* pusOrder = nullptr;
        uint16_t* pusRank = nullptr;
        kMesh.SortVertices(pusOrder, pusRank, 1);
        m_kOrder.assign(pusOrder, pusOrder + kMesh.GetVertexCount());
        m_kRank.assign(pusRank, pusRank + kMesh.GetVertexCount());
        delete[] pusOrder;
        delete[] pusRank;
    }

    bool ReduceTriangleBones();
    void LimitVertexBones();
    std::vector<BoneSet> MakeBoneSets() const;
    void MergeBoneSets(std::vector<BoneSet>& kSets) const;
    void Fill(std::vector<BoneSet>& kSets, bool bMakePalette, NiSkinPartition& kPartition) const;

private:
    BoneSet TriangleBones(const std::array<uint16_t, 3>& kTri) const;
    bool RemoveBone(uint16_t usVertex, uint16_t usBone);

    const NiTriBasedGeomData& m_kMesh;
    uint32_t m_uiBonesPerPartition;
    uint32_t m_uiBonesPerVertex;
    std::vector<InfluenceList> m_kInfluences;
    std::vector<std::array<uint16_t, 3>> m_kTriangles;
    std::vector<uint16_t> m_kOrder;
    std::vector<uint16_t> m_kRank;
};

// Drops bones until a triangle uses at most m_uiBonesPerPartition of them, since a triangle cannot
// be divided between partitions. A pass gathers the distinct bones of the three corners and takes
// the lightest off all of them. False when a vertex would lose its last bone.
bool PartitionBuilder::ReduceTriangleBones()
{
    constexpr size_t kBuckets = 37;
    struct Entry {
        uint16_t m_usBone;
        float m_fWeight;
    };
    std::array<std::vector<Entry>, kBuckets> akBuckets;
    // Later triangles may take bones from shared vertices but add none, so triangles already
    // handled stay within the limit.
    for (const auto& kTri : m_kTriangles) {
        for (;;) {
            // Chains keep their head at the back, so new bones go there.
            for (auto& kBucket : akBuckets) {
                kBucket.clear();
            }
            size_t uiBones = 0;
            for (uint16_t usVertex : kTri) {
                for (const Influence& kInfluence : m_kInfluences[usVertex]) {
                    auto& kChain = akBuckets[kInfluence.m_usBone % kBuckets];
                    auto kIter = std::find_if(kChain.begin(), kChain.end(),
                                              [&](const Entry& e) { return e.m_usBone == kInfluence.m_usBone; });
                    if (kIter == kChain.end()) {
                        kChain.push_back({kInfluence.m_usBone, kInfluence.m_fWeight});
                        ++uiBones;
                    } else {
                        // A bone is rated by its largest weight on the three corners, so one that
                        // matters to a single vertex is not mistaken for a light one.
                        kIter->m_fWeight = std::max(kIter->m_fWeight, kInfluence.m_fWeight);
                    }
                }
            }
            if (uiBones <= m_uiBonesPerPartition) {
                break;
            }
            const Entry* pkLightest = nullptr;
            // The strict comparison keeps the first of equal weights, so visiting order settles
            // ties. Bones 1 and 38 share bucket 1 (38 % 37); if 1 was added first and both weigh
            // the same, the reverse walk meets 38 first and 38 goes.
            for (const auto& kChain : akBuckets) {
                for (auto kIter = kChain.rbegin(); kIter != kChain.rend(); ++kIter) {
                    if (!pkLightest || kIter->m_fWeight < pkLightest->m_fWeight) {
                        pkLightest = &*kIter;
                    }
                }
            }
            const uint16_t usBone = pkLightest->m_usBone;
            for (uint16_t usVertex : kTri) {
                if (!RemoveBone(usVertex, usBone)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Takes the bone off the vertex and off vertices at the same position with the same bones, so that
// copies along a seam lose it together. A list without the bone is no failure. False means a list
// ran empty, and removals made before that stay in place.
bool PartitionBuilder::RemoveBone(uint16_t usVertex, uint16_t usBone)
{
    // Copied because the vertex itself comes first in kTwins, and its list is shortened before the
    // others are compared with it.
    const InfluenceList kPattern = m_kInfluences[usVertex];
    const NiVec3* pkPositions = m_kMesh.GetVertices();
    std::vector<uint16_t> kTwins{usVertex};
    if (pkPositions) {
        const NiVec3& kAt = pkPositions[usVertex];
        // Walks outwards from the vertex's rank until the position differs. The test comes before
        // the decrement, so rank 3 looks at 2, 1, 0 and rank 0 at nothing.
        for (size_t r = m_kRank[usVertex]; r-- > 0 && pkPositions[m_kOrder[r]] == kAt;) {
            kTwins.push_back(m_kOrder[r]);
        }
        for (size_t r = m_kRank[usVertex] + 1u; r < m_kOrder.size() && pkPositions[m_kOrder[r]] == kAt; ++r) {
            kTwins.push_back(m_kOrder[r]);
        }
    }
    for (uint16_t usTwin : kTwins) {
        InfluenceList& kList = m_kInfluences[usTwin];
        if (!SameBones(kList, kPattern)) {
            continue;
        }
        const auto kIter = std::find_if(kList.begin(), kList.end(),
                                        [&](const Influence& i) { return i.m_usBone == usBone; });
        if (kIter == kList.end()) {
            continue;
        }
        kList.erase(kIter);
        if (kList.empty()) {
            return false;
        }
        Normalize(kList);
    }
    return true;
}

// Keeps the heaviest influences: with a limit of 2, weights 0.5, 0.3 and 0.2 become 0.625 and
// 0.375. It must run after ReduceTriangleBones, whose RemoveBone needs the ascending order that
// the sort gives up.
void PartitionBuilder::LimitVertexBones()
{
    for (InfluenceList& kList : m_kInfluences) {
        if (kList.size() <= m_uiBonesPerVertex) {
            continue;
        }
        std::stable_sort(kList.begin(), kList.end(),
                         [](const Influence& a, const Influence& b) { return a.m_fWeight > b.m_fWeight; });
        kList.resize(m_uiBonesPerVertex);
        Normalize(kList);
    }
}

BoneSet PartitionBuilder::TriangleBones(const std::array<uint16_t, 3>& kTri) const
{
    BoneSet kBones;
    for (uint16_t usVertex : kTri) {
        for (const Influence& kInfluence : m_kInfluences[usVertex]) {
            kBones.push_back(kInfluence.m_usBone);
        }
    }
    std::sort(kBones.begin(), kBones.end());
    kBones.erase(std::unique(kBones.begin(), kBones.end()), kBones.end());
    return kBones;
}

// Keeps bone sets that are not contained in another one: {1,2,3} replaces an earlier {1,2}, and a
// later {2,3} is skipped. The bones of any triangle thus stay covered by some set.
std::vector<BoneSet> PartitionBuilder::MakeBoneSets() const
{
    std::vector<BoneSet> kSets;
    for (const auto& kTri : m_kTriangles) {
        BoneSet kBones = TriangleBones(kTri);
        if (std::any_of(kSets.begin(), kSets.end(), [&](const BoneSet& s) { return Contains(s, kBones); })) {
            continue;
        }
        std::erase_if(kSets, [&](const BoneSet& s) { return Contains(kBones, s); });
        kSets.push_back(std::move(kBones));
    }
    return kSets;
}

// Removes without shifting: the last set moves into the freed index, so the order of the sets is
// not kept.
void RemoveSwapLast(std::vector<BoneSet>& kSets, size_t uiIndex)
{
    kSets[uiIndex] = std::move(kSets.back());
    kSets.pop_back();
}

// Greedy merging: a round joins the pair that shares the most bones among those whose union fits a
// partition, then drops sets the result covers. A round removes at least one set, so the loop
// ends.
void PartitionBuilder::MergeBoneSets(std::vector<BoneSet>& kSets) const
{
    for (;;) {
        size_t uiBestI = 0, uiBestJ = 0, uiBestShared = 0;
        bool bFound = false;
        for (size_t i = 0; i < kSets.size(); ++i) {
            for (size_t j = i + 1; j < kSets.size(); ++j) {
                const size_t uiShared = IntersectionSize(kSets[i], kSets[j]);
                // {1,2,3} and {2,3,4} share 2 bones, so the union has 3 + 3 - 2 = 4 and fits a
                // limit of 4.
                const size_t uiUnion = kSets[i].size() + kSets[j].size() - uiShared;
                if (uiUnion <= m_uiBonesPerPartition && (!bFound || uiShared > uiBestShared)) {
                    bFound = true;
                    uiBestI = i;
                    uiBestJ = j;
                    uiBestShared = uiShared;
                }
            }
        }
        if (!bFound) {
            return;
        }
        kSets[uiBestI] = Union(kSets[uiBestI], kSets[uiBestJ]);
        // uiBestJ is greater than uiBestI, so this swap leaves the merged set where it is.
        RemoveSwapLast(kSets, uiBestJ);
        const BoneSet kMerged = kSets[uiBestI];
        // Counting down means that a set swapped into index k has already been checked.
        for (size_t k = kSets.size(); k-- > 0;) {
            if (kSets[k] != kMerged && Contains(kMerged, kSets[k])) {
                RemoveSwapLast(kSets, k);
            }
        }
        // A swap may have moved the merged set; nothing else refers to it.
    }
}

// Gives triangles to sets, drops sets left without any, and builds the partitions with their own
// vertex numbering. kSets must come from MakeBoneSets on the same builder, merged or not, so that
// a covering set exists for all triangles.
void PartitionBuilder::Fill(std::vector<BoneSet>& kSets, bool bMakePalette, NiSkinPartition& kPartition) const
{
    // Triangle assignment: a set already in use wins over an unused one.
    std::vector<std::vector<size_t>> kSetTriangles(kSets.size());
    std::vector<size_t> kUsed;
    for (size_t t = 0; t < m_kTriangles.size(); ++t) {
        const BoneSet kBones = TriangleBones(m_kTriangles[t]);
        size_t uiChosen = kSets.size();
        for (size_t s : kUsed) {
            if (Contains(kSets[s], kBones) && (uiChosen == kSets.size() || s < uiChosen)) {
                uiChosen = s;
            }
        }
        for (size_t s = 0; uiChosen == kSets.size() && s < kSets.size(); ++s) {
            if (Contains(kSets[s], kBones)) {
                uiChosen = s;
                kUsed.push_back(s);
            }
        }
        if (uiChosen < kSets.size()) {
            kSetTriangles[uiChosen].push_back(t);
        }
    }
    // Both vectors get the same swap, so that index s keeps meaning the same set in each.
    for (size_t s = kSets.size(); s-- > 0;) {
        if (kSetTriangles[s].empty()) {
            kSets[s] = std::move(kSets.back());
            kSets.pop_back();
            kSetTriangles[s] = std::move(kSetTriangles.back());
            kSetTriangles.pop_back();
        }
    }

    // With different limits, a vertex stores its few weights plus palette entries naming their
    // bone slots. With equal limits, weight i belongs to slot i, so the palette is optional and
    // simply counts up.
    const bool bSlots = m_uiBonesPerPartition != m_uiBonesPerVertex;
    auto* pkParts = new NiSkinPartition::Partition[kSets.size()];
    for (size_t s = 0; s < kSets.size(); ++s) {
        NiSkinPartition::Partition& kPart = pkParts[s];
        const BoneSet& kSet = kSets[s];
        // A set of 3 bones with 4 bones per vertex is widened to 4 entries; the spare one keeps
        // the 0 it was initialised with.
        kPart.m_usBones = static_cast<uint16_t>(std::max<size_t>(kSet.size(), m_uiBonesPerVertex));
        kPart.m_pusBones = new uint16_t[kPart.m_usBones]();
        std::copy(kSet.begin(), kSet.end(), kPart.m_pusBones);

        std::vector<uint16_t> kMap;
        // -1 marks a vertex new to this partition. Triangles (7,9,4) and (9,4,2) become (0,1,2)
        // and (1,2,3), with {7,9,4,2} as the vertex map.
        std::vector<int32_t> kLocal(m_kInfluences.size(), -1);
        kPart.m_usTriangles = static_cast<uint16_t>(kSetTriangles[s].size());
        kPart.m_pusTriList = new uint16_t[3u * kPart.m_usTriangles];
        uint32_t uiIndex = 0;
        for (size_t t : kSetTriangles[s]) {
            for (uint16_t usVertex : m_kTriangles[t]) {
                if (kLocal[usVertex] < 0) {
                    kLocal[usVertex] = static_cast<int32_t>(kMap.size());
                    kMap.push_back(usVertex);
                }
                kPart.m_pusTriList[uiIndex++] = static_cast<uint16_t>(kLocal[usVertex]);
            }
        }
        kPart.m_usVertices = static_cast<uint16_t>(kMap.size());
        kPart.m_pusVertexMap = new uint16_t[kMap.size()];
        std::copy(kMap.begin(), kMap.end(), kPart.m_pusVertexMap);

        const uint32_t uiPerVertex = bSlots ? m_uiBonesPerVertex : kPart.m_usBones;
        kPart.m_usBonesPerVertex = static_cast<uint16_t>(uiPerVertex);
        kPart.m_pfWeights = new float[kMap.size() * uiPerVertex]();
        if (bSlots || bMakePalette) {
            kPart.m_pucBonePalette = new uint8_t[kMap.size() * uiPerVertex]();
        }
        // The search succeeds because the set covers the bones of its triangles' corners, and a
        // set of at most 255 bones keeps the slot within a byte.
        auto SlotOf = [&](uint16_t usBone) {
            return static_cast<uint32_t>(std::find(kSet.begin(), kSet.end(), usBone) - kSet.begin());
        };
        for (size_t v = 0; v < kMap.size(); ++v) {
            float* pfWeights = kPart.m_pfWeights + v * uiPerVertex;
            const InfluenceList& kList = m_kInfluences[kMap[v]];
            if (bSlots) {
                for (size_t i = 0; i < kList.size() && i < uiPerVertex; ++i) {
                    pfWeights[i] = kList[i].m_fWeight;
                    kPart.m_pucBonePalette[v * uiPerVertex + i] = static_cast<uint8_t>(SlotOf(kList[i].m_usBone));
                }
                continue;
            }
            // In set {5,8,9}, a vertex with 0.75 on bone 9 and 0.25 on bone 5 gets 0.25, 0, 0.75.
            for (const Influence& kInfluence : kList) {
                pfWeights[SlotOf(kInfluence.m_usBone)] = kInfluence.m_fWeight;
            }
            for (uint32_t i = 0; bMakePalette && i < uiPerVertex; ++i) {
                kPart.m_pucBonePalette[v * uiPerVertex + i] = static_cast<uint8_t>(i);
            }
        }
    }
    kPartition.SetPartitions(pkParts, static_cast<uint32_t>(kSets.size()));
}

}  // namespace

// The order matters: both reductions change which bones a triangle uses, so sets are gathered
// after them. On false this object is unchanged, as Fill alone writes to it. A mesh without usable
// triangles gives true and no partitions.
bool NiSkinPartition::Build(const NiTriBasedGeomData& kTriangles, const NiSkinData& kSkin,
                            uint8_t ucBonesPerPartition, uint8_t ucBonesPerVertex, bool bMakePalette)
{
    if (ucBonesPerPartition == 0 || ucBonesPerVertex == 0) {
        return false;
    }
    PartitionBuilder kBuilder(kTriangles, kSkin, ucBonesPerPartition, ucBonesPerVertex);
    if (!kBuilder.ReduceTriangleBones()) {
        return false;
    }
    kBuilder.LimitVertexBones();
    std::vector<BoneSet> kSets = kBuilder.MakeBoneSets();
    kBuilder.MergeBoneSets(kSets);
    kBuilder.Fill(kSets, bMakePalette, *this);
    return true;
}
