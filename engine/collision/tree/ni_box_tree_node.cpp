/*
 * Builds a binary tree of oriented boxes over a mesh's triangles and walks it for overlap, contact
 * and ray queries. Each box takes its axes from the area-weighted spread of its triangles, and the
 * range is then divided by the side of the box centre on which the centroids lie. The build passes
 * two index arrays down the recursion, swapping their roles at each level. FindTree and PickRay
 * place world boxes on the way down by comparing revisions, while TestTree uses them as they
 * stand, so they have to be placed before it is called.
 */
#include "engine/collision/tree/ni_box_tree_node.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/tree/ni_box_tree.h"
#include "engine/collision/tree/ni_box_tree_leaf.h"
#include "engine/core/scene/ni_av_object.h"

// Per-triangle areas and centroids, computed once for the whole build.
struct NiBoxTreeNode::Build {
    const NiBoxTreeMesh& m_kMesh;
    NiBoxTree* m_pkTree;
    std::vector<float> m_afArea;
    std::vector<NiVec3> m_akCentroid;
};

NiBoxTreeNode::NiBoxTreeNode(NiBoxTree* pkTree) { m_kBox.m_pkTree = pkTree; }

NiBoxTreeNode::NiBoxTreeNode(NiBoxTree* pkTree, const NiBoxTreeMesh& kMesh) : NiBoxTreeNode(pkTree)
{
    Build kBuild{kMesh, pkTree, std::vector<float>(kMesh.m_uiCount), std::vector<NiVec3>(kMesh.m_uiCount)};
    for (uint32_t t = 0; t < kMesh.m_uiCount; ++t) {
        const NiVec3& kV0 = kMesh.ModelVertex(t, 0);
        const NiVec3& kV1 = kMesh.ModelVertex(t, 1);
        const NiVec3& kV2 = kMesh.ModelVertex(t, 2);
        kBuild.m_afArea[t] = (kV1 - kV0).Cross(kV2 - kV0).Length() * 0.5f;
        kBuild.m_akCentroid[t] = (kV0 + kV1 + kV2) * 0.33333334f;
    }
    std::vector<uint32_t> kOrder(kMesh.m_uiCount);
    std::iota(kOrder.begin(), kOrder.end(), 0u);
    std::vector<uint32_t> kScratch(kMesh.m_uiCount);
    // Positions are inclusive at both ends and signed, because Split starts its left end at iFirst
    // - 1, which is -1 for the root.
    BuildRange(kBuild, kOrder.data(), kScratch.data(), 0, int64_t(kMesh.m_uiCount) - 1);
}

void NiBoxTreeNode::BuildRange(Build& kBuild, uint32_t* puiSource, uint32_t* puiTarget, int64_t iFirst, int64_t iLast)
{
    FitBox(kBuild, puiSource, iFirst, iLast);
    // The difference is one less than the triangle count, so a leaf size of 4 leaves a range of
    // four triangles without children and divides a range of five.
    if (iLast - iFirst < kBuild.m_kMesh.m_iLeafSize)
        return;
    int64_t iLeftLast = 0, iRightFirst = 0;
    Split(kBuild, m_kBox.m_kModelBox, puiSource, puiTarget, iFirst, iLast, iLeftLast, iRightFirst);
    // The children read the array that Split has just filled and use the old source as their
    // scratch space. Each child writes only within its own positions, so building the left one
    // leaves the right one's range intact.
    m_pkLeft = MakeChild(kBuild, puiTarget, puiSource, iFirst, iLeftLast);
    m_pkRight = MakeChild(kBuild, puiTarget, puiSource, iRightFirst, iLast);
}

std::unique_ptr<NiBoxTreeNode> NiBoxTreeNode::MakeChild(Build& kBuild, uint32_t* puiSource, uint32_t* puiTarget,
                                                        int64_t iFirst, int64_t iLast)
{
    // A single triangle becomes a leaf here and never reaches Split, which needs two or more
    // positions to leave both sides filled.
    if (iFirst == iLast)
        return std::make_unique<NiBoxTreeLeaf>(kBuild.m_pkTree, kBuild.m_kMesh, puiSource[iFirst]);
    // The constructor is protected, so std::make_unique cannot reach it. The new node has no box
    // until BuildRange fits one.
    std::unique_ptr<NiBoxTreeNode> pkChild(new NiBoxTreeNode(kBuild.m_pkTree));
    pkChild->BuildRange(kBuild, puiSource, puiTarget, iFirst, iLast);
    return pkChild;
}

void NiBoxTreeNode::FitBox(const Build& kBuild, const uint32_t* puiOrder, int64_t iFirst, int64_t iLast)
{
    const NiBoxTreeMesh& kMesh = kBuild.m_kMesh;
    float fTotal = 0.0f;
    for (int64_t i = iFirst; i <= iLast; ++i)
        fTotal += kBuild.m_afArea[puiOrder[i]];
    // A range of degenerate triangles only is weighted evenly.
    const bool bEven = !(fTotal > 0.0f);
    auto Weight = [&](uint32_t t) { return bEven ? 1.0f : kBuild.m_afArea[t]; };
    if (bEven)
        fTotal = float(iLast - iFirst + 1);

    NiVec3 kMean = NiVec3::ZERO;
    for (int64_t i = iFirst; i <= iLast; ++i)
        kMean += Weight(puiOrder[i]) * kBuild.m_akCentroid[puiOrder[i]];
    kMean *= 1.0f / fTotal;

    // Every triangle enters as four equal samples, its corners and its centroid, which is where
    // the 0.25 in fScale comes from. The mean of those four is the centroid again, so kMean is the
    // mean of the same samples and the mean products less the products of the means form a
    // covariance.
    float afSum[6] = {};  // xx, xy, xz, yy, yz, zz
    auto Add = [&afSum](const NiVec3& v, float w) {
        afSum[0] += w * v.x * v.x;
        afSum[1] += w * v.x * v.y;
        afSum[2] += w * v.x * v.z;
        afSum[3] += w * v.y * v.y;
        afSum[4] += w * v.y * v.z;
        afSum[5] += w * v.z * v.z;
    };
    for (int64_t i = iFirst; i <= iLast; ++i) {
        const uint32_t t = puiOrder[i];
        const float w = Weight(t);
        for (int iCorner = 0; iCorner < 3; ++iCorner)
            Add(kMesh.ModelVertex(t, iCorner), w);
        Add(kBuild.m_akCentroid[t], w);
    }
    const float fScale = 0.25f / fTotal;
    const NiMat3x3 kCovariance(
        fScale * afSum[0] - kMean.x * kMean.x, fScale * afSum[1] - kMean.x * kMean.y,
        fScale * afSum[2] - kMean.x * kMean.z, fScale * afSum[1] - kMean.y * kMean.x,
        fScale * afSum[3] - kMean.y * kMean.y, fScale * afSum[4] - kMean.y * kMean.z,
        fScale * afSum[2] - kMean.z * kMean.x, fScale * afSum[4] - kMean.z * kMean.y,
        fScale * afSum[5] - kMean.z * kMean.z);
    float afEigenvalue[3];
    NiMat3x3 kEigenvectors;
    kCovariance.EigenSolveSymmetric(afEigenvalue, kEigenvectors);

    NiBoxShape& kBox = m_kBox.m_kModelBox;
    for (int k = 0; k < 3; ++k)
        kBox.m_akAxis[k] = kEigenvectors.GetColumn(k);
    // Eigenvectors have no fixed sign, so the three may form a left-handed frame. The
    // cross-product axes in BoxPairAxes are expanded for a right-handed one. Turning an axis round
    // does not change the box, as its extents reach equally far both ways.
    if (kBox.m_akAxis[0].Cross(kBox.m_akAxis[1]).Dot(kBox.m_akAxis[2]) < 0.0f)
        kBox.m_akAxis[2] = -kBox.m_akAxis[2];

    // Zero is the projection of kMean itself, which lies among the corners, so starting there does
    // not widen the range.
    float afMin[3] = {}, afMax[3] = {};
    for (int64_t i = iFirst; i <= iLast; ++i) {
        for (int iCorner = 0; iCorner < 3; ++iCorner) {
            const NiVec3 kD = kMesh.ModelVertex(puiOrder[i], iCorner) - kMean;
            for (int k = 0; k < 3; ++k) {
                const float fP = kD.Dot(kBox.m_akAxis[k]);
                afMin[k] = std::min(afMin[k], fP);
                afMax[k] = std::max(afMax[k], fP);
            }
        }
    }
    kBox.m_kCenter = kMean;
    for (int k = 0; k < 3; ++k) {
        // The mean is seldom the middle of the range: projections from -1 to 3 give an extent of 2
        // and move the centre by 1 along the axis.
        kBox.m_afExtent[k] = (afMax[k] - afMin[k]) * 0.5f;
        kBox.m_kCenter += ((afMax[k] + afMin[k]) * 0.5f) * kBox.m_akAxis[k];
    }
    // The world box equals the model box until the node is first placed.
    m_kBox.m_kWorldBox = kBox;
}

void NiBoxTreeNode::Split(const Build& kBuild, const NiBoxShape& kBox, const uint32_t* puiSource,
                          uint32_t* puiTarget, int64_t iFirst, int64_t iLast, int64_t& iLeftLast,
                          int64_t& iRightFirst)
{
    const int64_t iMid = (iFirst + iLast) / 2;
    for (int k = 0; k < 3; ++k) {
        iLeftLast = iFirst - 1;
        iRightFirst = iLast + 1;
        for (int64_t i = iFirst; i <= iLast; ++i) {
            const uint32_t t = puiSource[i];
            const float fS = (kBuild.m_akCentroid[t] - kBox.m_kCenter).Dot(kBox.m_akAxis[k]);
            // Left entries fill the target from the front and right entries from the back. For
            // positions 4 to 7 with offsets 0.5, -1, 2 and 0, the first and third go to 4 and 5,
            // the second to 7, and the last to 6, because a zero offset goes left only up to iMid,
            // here 5.
            if (fS > 0.0f || (fS == 0.0f && i <= iMid))
                puiTarget[++iLeftLast] = t;
            else
                puiTarget[--iRightFirst] = t;
        }
        // An axis counts only if both sides received a triangle; otherwise the next axis starts
        // again from the untouched source.
        if (iLeftLast >= iFirst && iRightFirst <= iLast)
            return;
    }
    // No axis separates the centroids, so the range is halved by position. Both halves hold at
    // least one triangle, which keeps the recursion finite.
    iLeftLast = iMid;
    iRightFirst = iMid + 1;
    std::copy(puiSource + iFirst, puiSource + iLast + 1, puiTarget + iFirst);
}

void NiBoxTreeNode::PlaceFor(NiAVObject* pkObject, uint32_t uiRevision)
{
    // Any difference counts, not just a higher number. A new node holds revision 0, so a call with
    // 0 leaves its box as built.
    if (uiRevision == m_uiRevision)
        return;
    if (pkObject)
        RefreshWorldBox(pkObject->GetWorldTransform());
    m_uiRevision = uiRevision;
}

bool NiBoxTreeNode::TestTree(NiBoxTreeNode* pkOther, int iDepthA, int iDepthB)
{
    if (!pkOther || !m_kBox.Overlaps(pkOther->m_kBox))
        return false;
    // A depth of zero accepts the box overlap as the answer. A negative depth moves away from zero
    // as it is decremented, so it sets no limit.
    if (iDepthA == 0 || iDepthB == 0)
        return true;
    if (!m_pkLeft || !m_pkRight)
        return true;
    // Against a leaf, or a node the leaf size left without children, only
    // this side is refined.
    if (pkOther->IsLeaf() || !pkOther->HasChildren())
        return m_pkLeft->TestTree(pkOther, iDepthA - 1, iDepthB) || m_pkRight->TestTree(pkOther, iDepthA - 1, iDepthB);
    NiBoxTreeNode* apkOther[2] = {pkOther->m_pkLeft.get(), pkOther->m_pkRight.get()};
    for (NiBoxTreeNode* pkMine : {m_pkLeft.get(), m_pkRight.get()}) {
        for (NiBoxTreeNode* pkTheirs : apkOther) {
            if (pkMine->TestTree(pkTheirs, iDepthA - 1, iDepthB - 1))
                return true;
        }
    }
    return false;
}

int NiBoxTreeNode::FindTree(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch, int iDepth0, int iDepth1)
{
    if (!pkOther)
        return 0;
    // Both boxes must be placed before the overlap test reads them. The other node comes back for
    // every child visited, but its revision then matches and the call returns at once.
    PlaceFor(kSearch.m_pkObject0, kSearch.m_uiRevision0);
    pkOther->PlaceFor(kSearch.m_pkObject1, kSearch.m_uiRevision1);
    if (!m_kBox.Overlaps(pkOther->m_kBox))
        return 0;
    if (iDepth0 != 0 && iDepth1 != 0 && m_pkLeft && m_pkRight) {
        // Only this tree is descended here, so iDepth1 is passed on unchanged. A result of 1 ends
        // the search without visiting the right child.
        if (m_pkLeft->FindTree(pkOther, kSearch, iDepth0 - 1, iDepth1) == 1)
            return 1;
        return m_pkRight->FindTree(pkOther, kSearch, iDepth0 - 1, iDepth1) == 1 ? 1 : 0;
    }
    return ReportBoxContact(pkOther, kSearch);
}

int NiBoxTreeNode::PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                           NiAVObject* pkObject, uint32_t uiRevision)
{
    PlaceFor(pkObject, uiRevision);
    // A miss skips the whole subtree, whose boxes therefore keep their old placement and revision
    // until a later query reaches them.
    if (!m_kBox.RayHits(kOrigin, kDirection))
        return 0;
    for (NiBoxTreeNode* pkChild : {m_pkLeft.get(), m_pkRight.get()}) {
        if (pkChild && pkChild->PickRay(kOrigin, kDirection, kPicker, bHit, pkObject, uiRevision) == 1)
            return 1;
    }
    return 0;
}

int NiBoxTreeNode::ReportBoxContact(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch)
{
    const NiTreeBox& kA = m_kBox;
    const NiTreeBox& kB = pkOther->m_kBox;
    NiCollisionIntersect kRecord;
    // FindTree has already found the boxes overlapping. With both trees at rest, FindContact would
    // go through all its axes to reach the same time 0 and mid-point.
    if (kA.m_pkTree->m_kVelocity == NiVec3::ZERO && kB.m_pkTree->m_kVelocity == NiVec3::ZERO) {
        kRecord.m_fTime = 0.0f;
        kRecord.m_kPoint = 0.5f * (kA.m_kWorldBox.m_kCenter + kB.m_kWorldBox.m_kCenter);
    } else if (!kA.FindContact(kB, kRecord.m_fTime, kRecord.m_kPoint)) {
        return 0;
    }
    kA.NormalAt(kRecord.m_kPoint, kRecord.m_kNormal0);
    kB.NormalAt(kRecord.m_kPoint, kRecord.m_kNormal1);
    kRecord.m_pkRoot0 = kSearch.m_pkRoot0;
    kRecord.m_pkRoot1 = kSearch.m_pkRoot1;
    kRecord.m_pkObject0 = kSearch.m_pkObject0;
    kRecord.m_pkObject1 = kSearch.m_pkObject1;
    return NotifyCollision(kRecord);
}

namespace {

// The collision data of the root, or of the object in contact when the root
// has none.
const NiCollisionData* CallbackDataOf(const NiAVObject* pkRoot, const NiAVObject* pkObject)
{
    // Data on the root wins even if it carries no callback; the object is then not asked.
    const NiCollisionData* pkData = NiCollisionData::FromObject(pkRoot);
    return pkData ? pkData : NiCollisionData::FromObject(pkObject);
}

}  // namespace

// The record is taken by value because it is rearranged for the second callback. Both callbacks
// are told even if the first asks to stop, and either one can end the search.
int NiBoxTreeNode::NotifyCollision(NiCollisionIntersect kRecord)
{
    int iResult0 = 0, iResult1 = 0;
    const NiCollisionData* pkData0 = CallbackDataOf(kRecord.m_pkRoot0, kRecord.m_pkObject0);
    if (pkData0 && pkData0->GetCollideCallback())
        iResult0 = pkData0->GetCollideCallback()(kRecord);
    const NiCollisionData* pkData1 = CallbackDataOf(kRecord.m_pkRoot1, kRecord.m_pkObject1);
    if (pkData1 && pkData1->GetCollideCallback()) {
        // The second callback finds its own root and normal in the first place. The exchange comes
        // after pkData1 is looked up, since that lookup reads m_pkRoot1.
        std::swap(kRecord.m_pkRoot0, kRecord.m_pkRoot1);
        std::swap(kRecord.m_kNormal0, kRecord.m_kNormal1);
        iResult1 = pkData1->GetCollideCallback()(kRecord);
    }
    return (iResult0 != 0 || iResult1 != 0) ? 1 : 0;
}
