/*
 * Turns one level of one kind, taken from several trees, into a single indexed triangle list.
 * MergeClusterLevel passes each tree to AppendStrips or AppendLeaves, which check the kit's
 * indices and add to the same MergedArrays, and then measures a sphere around the vertices just
 * added. The positions of the trees in the cluster play no part here: vertices keep their tree's
 * own coordinates and carry its number in their colour.
 */
#include "game/world/trees/tree_cluster_merge.h"

#include <algorithm>
#include <vector>

#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/trees/tree_kit.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/trees/smallest_sphere.h"

namespace {

// Limits vertices and triangles alike: indices are 16 bits wide and both counts are handed on as
// uint16_t.
constexpr uint32_t kMaxVertices = 0xFFFF;
// A power of two, so the scaled numbers are exact in a float: tree 3 is stored as 0.046875, and
// times 64 it is 3 again.
constexpr float kIndexScale = 1.0f / 64.0f;
// The corner number of a leaf's vertices 0 to 3.
constexpr uint32_t kLeafCorner[4] = {0, 1, 3, 2};
const NiVec3 kNoNormal{0.0f, 0.0f, 1.0f};

// The four vertex arrays grow together through AddVertex and always have the same length;
// kTriangles holds three indices per triangle.
struct MergedArrays {
    std::vector<NiVec3> kPositions;
    std::vector<NiVec3> kNormals;
    std::vector<NiRGBA> kIndexColours;
    std::vector<NiPoint2> kTexCoords;
    std::vector<uint16_t> kTriangles;

    void AddVertex(const NiVec3& kPosition, const NiVec3& kNormal, const NiPoint2& kTexCoord, float fTree,
                   float fCorner)
    {
        kPositions.push_back(kPosition);
        kNormals.push_back(kNormal);
        kTexCoords.push_back(kTexCoord);
        kIndexColours.push_back(NiRGBA{fTree, 0.0f, fCorner, 0.0f});
    }
};

// Lets the kit's normals or texture coordinates be shorter than its positions; the default fills
// the gap.
template <typename T>
T At(const std::vector<T>& kArray, size_t uiIndex, const T& kDefault)
{
    return uiIndex < kArray.size() ? kArray[uiIndex] : kDefault;
}

// One tree's strips of the level; its vertices are the kind's first n, n one
// past the largest index the strips use.
bool AppendStrips(const TreeKitStripGeometry& kKind, uint16_t usLevel, float fTree, MergedArrays& kOut)
{
    if (usLevel >= kKind.m_kLevelStrips.size())
        return true;
    const auto& kStrips = kKind.m_kLevelStrips[usLevel];
    uint32_t uiUsed = 0;
    // The 1u widens the sum beyond 16 bits, so index 65535 gives 65536 and fails the check below
    // instead of wrapping to 0.
    for (const std::vector<uint16_t>& kStrip : kStrips)
        for (uint16_t usIndex : kStrip)
            uiUsed = std::max<uint32_t>(uiUsed, usIndex + 1u);
    const size_t uiBase = kOut.kPositions.size();
    // Checked before anything is added, so that uiBase + usIndex below fits its 16-bit cast.
    if (uiUsed > kKind.m_kPositions.size() || uiBase + uiUsed > kMaxVertices)
        return false;
    for (uint32_t v = 0; v < uiUsed; ++v)
        kOut.AddVertex(kKind.m_kPositions[v], At(kKind.m_kNormals, v, kNoNormal), At(kKind.m_kTexCoords, v, NiPoint2{}),
                       fTree, 0.0f);
    for (const std::vector<uint16_t>& kStrip : kStrips) {
        // Strips of fewer than three indices give no triangle; writing k + 2 on the left avoids
        // subtracting from an unsigned size.
        for (size_t k = 0; k + 2 < kStrip.size(); ++k) {
            uint16_t a = kStrip[k], b = kStrip[k + 1];
            // Every second triangle of a strip runs the other way round, so its first two corners
            // are swapped to keep one winding: the strip 5, 6, 7, 8 gives 5, 6, 7 and 7, 6, 8.
            if (k & 1)
                std::swap(a, b);
            for (uint16_t usIndex : {a, b, kStrip[k + 2]})
                kOut.kTriangles.push_back(uint16_t(uiBase + usIndex));
        }
    }
    return true;
}

// One tree's leaves of the level: four vertices at each leaf's centre.
bool AppendLeaves(const CSpeedTreeRT& kTree, uint16_t usLevel, float fTree, MergedArrays& kOut)
{
    const TreeKitLeafLevel* pkLeaves = kTree.GetLeafDiscreteLod(usLevel);
    if (!pkLeaves)
        return true;
    const size_t uiLeaves = pkLeaves->m_kCentres.size();
    const size_t uiBase = kOut.kPositions.size();
    // Each leaf needs one billboard number and six indices, which make two triangles over its four
    // vertices.
    if (pkLeaves->m_kBillboards.size() < uiLeaves || pkLeaves->m_kIndices.size() != 6 * uiLeaves ||
        uiBase + 4 * uiLeaves > kMaxVertices)
        return false;
    // An index beyond this tree's own leaf vertices would reach into another tree's once the base
    // is added.
    if (std::any_of(pkLeaves->m_kIndices.begin(), pkLeaves->m_kIndices.end(),
                    [&](uint16_t usIndex) { return usIndex >= 4 * uiLeaves; }))
        return false;
    // Each level has its own stretch of the billboard table. With 10 billboards per level, number
    // 7 on level 2 is entry 2 * 10 + 7 / 2 = 23, and the leaf's four vertices get corners 92, 93,
    // 95 and 94, each divided by 64.
    const uint32_t uiTableBase = uint32_t(kTree.GetLeafBillboardsPerLevel()) * usLevel;
    for (size_t s = 0; s < uiLeaves; ++s) {
        const uint32_t uiEntry = uiTableBase + pkLeaves->m_kBillboards[s] / 2u;
        for (uint32_t c = 0; c < 4; ++c) {
            const size_t v = 4 * s + c;
            // All four vertices sit on the centre and differ only in their corner number, so the
            // tree's bound encloses leaf centres, not leaf edges.
            kOut.AddVertex(pkLeaves->m_kCentres[s], At(pkLeaves->m_kNormals, v, kNoNormal),
                           At(pkLeaves->m_kTexCoords, v, NiPoint2{}), fTree,
                           float(kLeafCorner[c] + uiEntry * 4) * kIndexScale);
        }
    }
    for (uint16_t usIndex : pkLeaves->m_kIndices)
        kOut.kTriangles.push_back(uint16_t(uiBase + usIndex));
    return true;
}

}  // namespace

uint16_t TreeKitLevelCount(const CSpeedTreeRT& kTree, TreeClusterKind eKind)
{
    switch (eKind) {
    case CLUSTER_BRANCHES:
        return kTree.GetNumBranchLodLevels();
    case CLUSTER_LEAVES:
        return kTree.GetNumLeafLodLevels();
    default:
        return kTree.GetNumFrondLodLevels();
    }
}

bool MergeClusterLevel(TreeClusterKind eKind, std::span<CSpeedTreeRT* const> kTrees, uint16_t usLevel,
                       ObjectRef<NiTriShape>& spShape, float* pfBounds, uint32_t uiBoundStride)
{
    // Cleared first, so a failure cannot leave an earlier shape behind.
    spShape = nullptr;
    MergedArrays kMerged;
    for (size_t t = 0; t < kTrees.size(); ++t) {
        const size_t uiBase = kMerged.kPositions.size();
        const float fTree = float(t) * kIndexScale;
        const CSpeedTreeRT& kTree = *kTrees[t];
        const bool bAppended = eKind == CLUSTER_LEAVES ? AppendLeaves(kTree, usLevel, fTree, kMerged)
                                                       : AppendStrips(eKind == CLUSTER_BRANCHES ? kTree.GetBranchGeometry()
                                                                                                : kTree.GetFrondGeometry(),
                                                                      usLevel, fTree, kMerged);
        if (!bAppended)
            return false;
        // The sphere covers only the vertices from uiBase on. The data pointer is taken after the
        // append, which may have moved the array.
        const NiSphere kBound =
            SmallestSphereAround(kMerged.kPositions.data() + uiBase, uint32_t(kMerged.kPositions.size() - uiBase));
        float* pfBound = pfBounds + t * uiBoundStride;
        pfBound[0] = kBound.m_kCenter.x;
        pfBound[1] = -kBound.m_kCenter.y;
        pfBound[2] = -kBound.m_kCenter.z;
        pfBound[3] = kBound.m_fRadius;
    }
    const size_t uiTriangles = kMerged.kTriangles.size() / 3;
    if (uiTriangles > kMaxVertices)
        return false;
    // No geometry on this level is a success with a null shape, and the bounds have been written
    // all the same.
    if (kMerged.kPositions.empty())
        return true;
    spShape = CreateTriShape(uint16_t(kMerged.kPositions.size()), kMerged.kPositions.data(), kMerged.kNormals.data(),
                             kMerged.kIndexColours.data(), kMerged.kTexCoords.data(), uint16_t(uiTriangles),
                             kMerged.kTriangles.data());
    if (!spShape)
        return false;
    SetRenderGroupRecursive(spShape, 0);
    return true;
}
