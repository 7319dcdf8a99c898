/*
 * Ends the tree walks at a single triangle, around which the constructor fits a flat box. A leaf
 * has nothing below it, so the paired walks descend the other tree alone and compare boxes at each
 * step. FindTree goes on to the moving triangles when neither depth is limited, and PickRay goes
 * straight to the world vertices. Contacts leave as records through NotifyCollision, whose result
 * can end the search.
 */
#include "engine/collision/tree/ni_box_tree_leaf.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/collision/tree/ni_box_tree.h"

NiBoxTreeLeaf::NiBoxTreeLeaf(NiBoxTree* pkTree, const NiBoxTreeMesh& kMesh, uint32_t uiTriangle)
    : NiBoxTreeNode(pkTree)
{
    // Triangle 2 reads index positions 6, 7 and 8. Only addresses are kept, so later changes to
    // the world vertices are seen here.
    for (int i = 0; i < 3; ++i)
        m_apkWorldVertex[i] = &kMesh.m_pkWorldVertices[kMesh.m_pusIndices[3 * uiTriangle + uint32_t(i)]];
    const NiVec3& kV0 = kMesh.ModelVertex(uiTriangle, 0);
    const NiVec3& kV1 = kMesh.ModelVertex(uiTriangle, 1);
    const NiVec3& kV2 = kMesh.ModelVertex(uiTriangle, 2);
    const NiVec3 kCenter = (kV0 + kV1 + kV2) * 0.33333334f;

    NiBoxShape& kBox = m_kBox.m_kModelBox;
    NiVec3 kAxis0 = kV1 - kV0;
    kAxis0.Unitize();
    // Taking away the part of the second edge that runs along axis 0 leaves a direction in the
    // triangle's plane at right angles to it, which makes axis 2 the face normal.
    NiVec3 kAxis1 = (kV2 - kV0) - kAxis0 * (kV2 - kV0).Dot(kAxis0);
    kAxis1.Unitize();
    NiVec3 kAxis2 = kAxis0.Cross(kAxis1);
    kAxis2.Unitize();
    kBox.m_akAxis[0] = kAxis0;
    kBox.m_akAxis[1] = kAxis1;
    kBox.m_akAxis[2] = kAxis2;

    // Starting from zero loses nothing: the offsets from the centroid sum to zero along an axis,
    // so their range spans it.
    float afMin[3] = {}, afMax[3] = {};
    for (const NiVec3* pkV : {&kV0, &kV1, &kV2}) {
        const NiVec3 kD = *pkV - kCenter;
        for (int k = 0; k < 3; ++k) {
            const float fP = kD.Dot(kBox.m_akAxis[k]);
            afMin[k] = std::min(afMin[k], fP);
            afMax[k] = std::max(afMax[k], fP);
        }
    }
    kBox.m_kCenter = kCenter;
    // The centroid is rarely the middle of the range, so the centre is shifted. For (0, 0, 0), (3,
    // 0, 0) and (0, 3, 0) the offsets on axis 0 run from -1 to 2, giving extent 1.5 and moving the
    // centre from 1 to 1.5.
    for (int k = 0; k < 3; ++k) {
        kBox.m_afExtent[k] = (afMax[k] - afMin[k]) * 0.5f;
        kBox.m_kCenter += ((afMax[k] + afMin[k]) * 0.5f) * kBox.m_akAxis[k];
    }
    // The three vertices share a plane, so this drops nothing but rounding error.
    kBox.m_afExtent[2] = 0.0f;
    m_kBox.m_kWorldBox = kBox;
}

bool NiBoxTreeLeaf::TestTree(NiBoxTreeNode* pkOther, int iDepthA, int iDepthB)
{
    if (!pkOther || !m_kBox.Overlaps(pkOther->GetBox()))
        return false;
    // Overlapping boxes count as a hit here without a triangle test. A negative depth never counts
    // down to 0, so it leads on to the leaves.
    if (pkOther->IsLeaf() || iDepthB == 0 || !pkOther->HasChildren())
        return true;
    return TestTree(pkOther->GetLeft(), iDepthA, iDepthB - 1) || TestTree(pkOther->GetRight(), iDepthA, iDepthB - 1);
}

int NiBoxTreeLeaf::FindTree(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch, int iDepth0, int iDepth1)
{
    if (!pkOther)
        return 0;
    // Both boxes must be placed for the current revisions before they are compared.
    PlaceFor(kSearch.m_pkObject0, kSearch.m_uiRevision0);
    pkOther->PlaceFor(kSearch.m_pkObject1, kSearch.m_uiRevision1);
    if (!m_kBox.Overlaps(pkOther->GetBox()))
        return 0;
    if (pkOther->IsLeaf()) {
        // A limit of 0 or more asks for box contacts, even between two leaves. With iDepth1 at 1,
        // the other node's children are reached with 0 and reported as boxes.
        if (iDepth0 < 0 && iDepth1 < 0)
            return ReportTriangleContact(static_cast<NiBoxTreeLeaf&>(*pkOther), kSearch);
        return ReportBoxContact(pkOther, kSearch);
    }
    if (iDepth1 == 0 || !pkOther->HasChildren())
        return ReportBoxContact(pkOther, kSearch);
    for (NiBoxTreeNode* pkChild : {pkOther->GetLeft(), pkOther->GetRight()}) {
        if (FindTree(pkChild, kSearch, iDepth0, iDepth1 - 1) == 1)
            return 1;
    }
    return 0;
}

int NiBoxTreeLeaf::PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                           NiAVObject* pkObject, uint32_t uiRevision)
{
    PlaceFor(pkObject, uiRevision);
    const NiVec3& kV0 = *m_apkWorldVertex[0];
    const NiVec3& kV1 = *m_apkWorldVertex[1];
    const NiVec3& kV2 = *m_apkWorldVertex[2];
    NiVec3 kPoint;
    float fT = 0.0f, fU = 0.0f, fV = 0.0f;
    bHit = NiRayPicker::RayTriangle(kOrigin, kDirection, kV0, kV1, kV2, kPicker.m_bFrontFacesOnly, kPoint, fT, fU,
                                    fV);
    if (!bHit)
        return 0;
    auto* pkResult = new NiRayPickResult;
    pkResult->m_spObject = pkObject;
    pkResult->m_kPoint = kPoint;
    pkResult->m_fDistance = fT;
    if (kPicker.m_bWantNormal) {
        pkResult->m_kNormal = (kV1 - kV0).Cross(kV2 - kV0);
        pkResult->m_kNormal.Unitize();
    }
    kPicker.AddResult(pkResult);
    // The result stays 0 after a hit too; the hit is told through bHit and the picker.
    return 0;
}

bool NiBoxTreeLeaf::FindTriangleContact(const NiBoxTreeLeaf& kA, const NiBoxTreeLeaf& kB, float& fTime,
                                        NiVec3& kPoint)
{
    const float fStep = kA.m_kBox.m_pkTree->m_fTimeStep;
    const NiVec3& kVelA = kA.m_kBox.m_pkTree->m_kVelocity;
    const NiVec3& kVelB = kB.m_kBox.m_pkTree->m_kVelocity;
    // The edge solver takes three vertices in a row, while a leaf holds separate pointers.
    const NiVec3 akA[3] = {*kA.m_apkWorldVertex[0], *kA.m_apkWorldVertex[1], *kA.m_apkWorldVertex[2]};
    const NiVec3 akB[3] = {*kB.m_apkWorldVertex[0], *kB.m_apkWorldVertex[1], *kB.m_apkWorldVertex[2]};
    float fT1 = std::numeric_limits<float>::max(), fT2 = fT1;
    NiVec3 kP1, kP2;
    // Each call holds its second triangle still and gives the first the relative velocity. The
    // times start at the largest float so that a contact within the step can lower them.
    const bool bHit1 = EdgesAgainstTriangle(akA, akB, kVelA - kVelB, fStep, fT1, kP1);
    const bool bHit2 = EdgesAgainstTriangle(akB, akA, kVelB - kVelA, fStep, fT2, kP2);
    if (bHit1 && (!bHit2 || fT2 >= fT1)) {
        fTime = fT1;
        // kP1 is found with B held still, so B's own travel is added. With kP1 at (2, 0, 0), B's
        // velocity (1, 0, 0) and time 0.5, the contact is at (2.5, 0, 0).
        kPoint = kP1 + kVelB * fT1;
        return true;
    }
    if (bHit2) {
        fTime = fT2;
        kPoint = kP2 + kVelA * fT2;
        return true;
    }
    return false;
}

int NiBoxTreeLeaf::ReportTriangleContact(NiBoxTreeLeaf& kOther, const NiBoxTreeSearch& kSearch)
{
    NiCollisionIntersect kRecord;
    // Without a contact nothing is notified, and 0 lets the search go on.
    if (!FindTriangleContact(*this, kOther, kRecord.m_fTime, kRecord.m_kPoint))
        return 0;
    m_kBox.NormalAt(kRecord.m_kPoint, kRecord.m_kNormal0);
    kOther.m_kBox.NormalAt(kRecord.m_kPoint, kRecord.m_kNormal1);
    kRecord.m_pkRoot0 = kSearch.m_pkRoot0;
    kRecord.m_pkRoot1 = kSearch.m_pkRoot1;
    kRecord.m_pkObject0 = kSearch.m_pkObject0;
    kRecord.m_pkObject1 = kSearch.m_pkObject1;
    return NotifyCollision(kRecord);
}
