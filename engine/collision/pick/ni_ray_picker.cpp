/*
 * Walks a scene sub-tree with a ray and stores a heap-allocated result for each object or triangle
 * accepted. PickObjects starts at the root; PickObject prunes by flags, bound and collision data,
 * then hands over to PickNode, which recurses, or PickGeometry, which tests triangles in model
 * space. All of them add to the one result list, which owns its entries and may hold null slots.
 * Ordering by distance happens only after the whole walk, so just the unordered first-hit mode can
 * stop early.
 */
#include "engine/collision/pick/ni_ray_picker.h"

#include <algorithm>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

using NiShapeHelpers::kTolerance;

namespace {

// Looked at only when m_bSkipHidden is set; a hidden node then hides everything below it.
constexpr uint16_t kHiddenFlag = 0x0001;

// The direction need not be unit length, because its squared length is part of the comparison.
// Origin (0,0,-5), direction (0,0,2) and a unit sphere at zero give c = 24 and b = -10, and 4 * 24
// <= 100 is a hit.
bool RayMeetsSphere(const NiVec3& kOrigin, const NiVec3& kDirection, const NiSphere& kSphere)
{
    const NiVec3 kD = kOrigin - kSphere.m_kCenter;
    const float c = kD.SqrLength() - kSphere.m_fRadius * kSphere.m_fRadius;
    // An origin inside or on the sphere meets it whatever the direction.
    if (c <= 0.0f)
        return true;
    const float b = kD.Dot(kDirection);
    // A negative b means the centre lies ahead; without that test, spheres behind the origin would
    // pass too.
    return b < 0.0f && kDirection.SqrLength() * c <= b * b;
}

// The caller owns the result until it is passed to AddResult.
NiRayPickResult* NewResult(NiAVObject* pkObject)
{
    NiRayPickResult* pkResult = new NiRayPickResult;
    pkResult->m_spObject = pkObject;
    return pkResult;
}

}  // namespace

void NiRayPicker::ClearResults()
{
    for (NiRayPickResult* pkResult : m_kResults)
        delete pkResult;
    m_kResults.clear();
    // The pointer refers to one of the entries just deleted, so it must be reset with them.
    m_pkLastResult = nullptr;
}

// The list size is no substitute, since KeepClosest leaves null slots behind.
bool NiRayPicker::HasResult() const
{
    return std::any_of(m_kResults.begin(), m_kResults.end(), [](const NiRayPickResult* pk) { return pk != nullptr; });
}

// Takes ownership. Filling null slots first stops the list from growing when closest-only picks
// are appended: after a reduction to {best, null, null} the next hit lands in slot 1.
void NiRayPicker::AddResult(NiRayPickResult* pkResult)
{
    m_pkLastResult = pkResult;
    auto kEmpty = std::find(m_kResults.begin(), m_kResults.end(), nullptr);
    if (kEmpty != m_kResults.end())
        *kEmpty = pkResult;
    else
        m_kResults.push_back(pkResult);
}

bool NiRayPicker::PickObjects(const NiVec3& kOrigin, const NiVec3& kDirection, bool bAppend)
{
    if (!bAppend)
        ClearResults();
    // An appending pick that misses returns false even though earlier results are still in the
    // list.
    if (!PickObject(kOrigin, kDirection, m_spRoot) || !HasResult())
        return false;
    // Bounds results carry no measured distance, so there is nothing to order them by.
    if (m_eOrdering == UNORDERED || m_eTestLevel == TEST_BOUNDS || m_kResults.size() <= 1)
        return true;
    // In ordered first-hit mode the walk has gathered every hit, and the nearest is chosen here.
    if (m_eHitMode == HIT_ALL)
        SortByDistance();
    else
        KeepClosest();
    return true;
}

// Exchange sort in place, quadratic in the number of hits. Null slots are skipped and keep their
// position, so distances {5, null, 2} become {2, null, 5}.
void NiRayPicker::SortByDistance()
{
    for (size_t i = 0; i < m_kResults.size(); ++i) {
        if (!m_kResults[i])
            continue;
        for (size_t j = i + 1; j < m_kResults.size(); ++j) {
            if (m_kResults[j] && m_kResults[j]->m_fDistance < m_kResults[i]->m_fDistance)
                std::swap(m_kResults[i], m_kResults[j]);
        }
    }
}

// Needs a non-empty list, which PickObjects ensures. The list keeps its length, with the winner in
// slot 0 and null elsewhere; on equal distances the earlier entry stays.
void NiRayPicker::KeepClosest()
{
    NiRayPickResult* pkBest = m_kResults[0];
    for (size_t i = 1; i < m_kResults.size(); ++i) {
        NiRayPickResult* pkEntry = m_kResults[i];
        m_kResults[i] = nullptr;
        if (!pkEntry)
            continue;
        // After the swap pkEntry holds the loser, or null when slot 0 was empty, and deleting null
        // does nothing.
        if (!pkBest || pkEntry->m_fDistance < pkBest->m_fDistance)
            std::swap(pkBest, pkEntry);
        delete pkEntry;
    }
    m_kResults[0] = pkBest;
}

bool NiRayPicker::PickObject(const NiVec3& kOrigin, const NiVec3& kDirection, NiAVObject* pkObject)
{
    if (!pkObject || (m_bSkipHidden && (pkObject->GetFlags() & kHiddenFlag)))
        return false;
    // A miss discards the whole sub-tree, so a node's world bound must enclose its children and be
    // up to date before picking.
    if (!RayMeetsSphere(kOrigin, kDirection, pkObject->m_kWorldBound))
        return false;
    const NiCollisionData* pkData = NiCollisionData::FromObject(pkObject);
    if (pkData && pkData->GetPropagationMode() == NiCollisionData::NO_TEST)
        return false;
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject))
        return PickNode(kOrigin, kDirection, pkNode);
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject))
        return PickGeometry(kOrigin, kDirection, pkGeometry);
    return false;
}

bool NiRayPicker::PickNode(const NiVec3& kOrigin, const NiVec3& kDirection, NiNode* pkNode)
{
    // The node's own bound answers the query here, so its children are not visited. With HIT_ALL
    // the walk goes on down and records geometries instead.
    if (m_eTestLevel == TEST_BOUNDS && m_eHitMode == HIT_FIRST) {
        AddResult(NewResult(pkNode));
        return true;
    }
    if (const NiSwitchNode* pkSwitch = NiDynamicCast<NiSwitchNode>(pkNode)) {
        // A negative index selects no child; it must be rejected before the unsigned cast below
        // turns it into a huge number.
        if (pkSwitch->m_iIndex < 0)
            return false;
        if (StopsAtFirst() && HasResult())
            return true;
        if (uint32_t(pkSwitch->m_iIndex) < pkNode->GetArrayCount())
            return PickObject(kOrigin, kDirection, pkNode->GetChildAt(uint32_t(pkSwitch->m_iIndex)));
        return false;
    }
    bool bHit = false;
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        if (StopsAtFirst() && HasResult())
            return true;
        // The recursive call stands left of the || so that siblings are still visited after a hit.
        if (NiAVObject* pkChild = pkNode->GetChildAt(i))
            bHit = PickObject(kOrigin, kDirection, pkChild) || bHit;
    }
    return bHit;
}

bool NiRayPicker::PickGeometry(const NiVec3& kOrigin, const NiVec3& kDirection, NiGeometry* pkGeometry)
{
    if (m_eTestLevel == TEST_BOUNDS) {
        AddResult(NewResult(pkGeometry));
        return true;
    }
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(pkGeometry->GetModelData());
    if (!pkData || !pkData->GetVertices())
        return false;
    const NiXform kWorld = pkGeometry->GetWorldTransform();
    // A zero scale has no inverse, and the mesh has shrunk to a point.
    if (kWorld.m_fScale == 0.0f)
        return false;
    const float fInverseScale = 1.0f / kWorld.m_fScale;
    const NiVec3 kModelOrigin = kWorld.m_kRotate.TransposeApply(kOrigin - kWorld.m_kTranslate) * fInverseScale;
    // Scaling the direction like the origin keeps t the same in both spaces. With scale 2, a
    // surface 10 units away is 5 away in model space, but a unit direction becomes 0.5 long, so t
    // is still 10.
    const NiVec3 kModelDirection = kWorld.m_kRotate.TransposeApply(kDirection) * fInverseScale;

    const NiVec3* pkVertices = pkData->GetVertices();
    const NiVec3* pkNormals = (m_bWantNormal && m_bWantVertexNormals) ? pkData->GetNormals() : nullptr;
    const NiPoint2* pkTexCoords = m_bWantTexCoords ? pkData->GetTextures() : nullptr;
    const NiRGBA* pkColors = m_bWantColor ? pkData->GetColors() : nullptr;
    const uint16_t usVertices = pkData->GetVertexCount();

    // A skinned mesh is picked in its current pose.
    std::vector<NiVec3> kPosed;
    // Both posed arrays must outlive the triangle loop, because the vertex and normal pointers are
    // redirected into them.
    std::vector<NiVec3> kPosedNormals;
    const NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    if (pkSkin && pkSkin->GetSkinData()) {
        kPosed.resize(usVertices);
        if (pkNormals)
            kPosedNormals.resize(usVertices);
        pkSkin->BlendVertices(pkVertices, pkNormals, usVertices, kPosed.data(),
                              pkNormals ? kPosedNormals.data() : nullptr, nullptr, nullptr, sizeof(NiVec3));
        pkVertices = kPosed.data();
        if (pkNormals)
            pkNormals = kPosedNormals.data();
    }
    bool bHit = false;
    for (uint16_t usTriangle = 0; usTriangle < pkData->GetTriangleCount(); ++usTriangle) {
        uint16_t ausIndex[3];
        if (!pkData->GetTriangleIndices(usTriangle, ausIndex[0], ausIndex[1], ausIndex[2]))
            continue;
        // Skips triangles whose indices would read past the vertex arrays, including the posed
        // ones sized by the same count.
        if (ausIndex[0] >= usVertices || ausIndex[1] >= usVertices || ausIndex[2] >= usVertices)
            continue;
        const NiVec3& kP0 = pkVertices[ausIndex[0]];
        const NiVec3& kP1 = pkVertices[ausIndex[1]];
        const NiVec3& kP2 = pkVertices[ausIndex[2]];
        NiVec3 kPoint;
        float t, u, v;
        if (!RayTriangle(kModelOrigin, kModelDirection, kP0, kP1, kP2, m_bFrontFacesOnly, kPoint, t, u, v))
            continue;
        bHit = true;
        NiRayPickResult* pkResult = NewResult(pkGeometry);
        pkResult->m_kPoint = m_eResultFrame == WORLD_FRAME ? kWorld.Apply(kPoint) : kPoint;
        pkResult->m_fDistance = t;
        pkResult->m_usTriangle = usTriangle;
        std::copy(ausIndex, ausIndex + 3, pkResult->m_ausVertex);
        // u and v weigh vertices 1 and 2, and vertex 0 takes the rest: u = v = 0.25 gives weights
        // 0.5, 0.25, 0.25.
        const float afWeight[3] = {1.0f - u - v, u, v};
        if (pkTexCoords) {
            for (int i = 0; i < 3; ++i) {
                pkResult->m_kTexCoord.u += afWeight[i] * pkTexCoords[ausIndex[i]].u;
                pkResult->m_kTexCoord.v += afWeight[i] * pkTexCoords[ausIndex[i]].v;
            }
        }
        if (m_bWantNormal) {
            NiVec3 kNormal;
            if (pkNormals) {
                for (int i = 0; i < 3; ++i)
                    kNormal += afWeight[i] * pkNormals[ausIndex[i]];
            } else {
                // Without vertex normals the face normal is used, its side set by the winding of
                // the vertices.
                kNormal = (kP1 - kP0).Cross(kP2 - kP0);
            }
            kNormal.Unitize();
            // A uniform scale does not tilt a normal, so rotation alone takes it to world space.
            pkResult->m_kNormal = m_eResultFrame == WORLD_FRAME ? kWorld.m_kRotate.Apply(kNormal) : kNormal;
        }
        if (pkColors) {
            for (int i = 0; i < 3; ++i) {
                pkResult->m_kColor.r += afWeight[i] * pkColors[ausIndex[i]].r;
                pkResult->m_kColor.g += afWeight[i] * pkColors[ausIndex[i]].g;
                pkResult->m_kColor.b += afWeight[i] * pkColors[ausIndex[i]].b;
                pkResult->m_kColor.a += afWeight[i] * pkColors[ausIndex[i]].a;
            }
        } else {
            pkResult->m_kColor = {1.0f, 1.0f, 1.0f, 1.0f};
        }
        AddResult(pkResult);
        // This keeps the first triangle hit in index order, which need not be the nearest.
        if (StopsAtFirst())
            break;
    }
    return bHit;
}

// Solves origin + t * direction = P0 + u * E1 + v * E2 by Cramer's rule. The outputs are written
// only on a hit, and t has no upper limit.
bool NiRayPicker::RayTriangle(const NiVec3& kOrigin, const NiVec3& kDirection, const NiVec3& kP0, const NiVec3& kP1,
                              const NiVec3& kP2, bool bFrontOnly, NiVec3& kPoint, float& fT, float& fU, float& fV)
{
    const NiVec3 kE1 = kP1 - kP0;
    const NiVec3 kE2 = kP2 - kP0;
    const NiVec3 kP = kDirection.Cross(kE2);
    // Positive when the ray runs against the normal E1 x E2, negative when it comes from behind,
    // near zero when it is parallel or the triangle is degenerate.
    const float fDet = kE1.Dot(kP);
    const NiVec3 kS = kOrigin - kP0;
    const NiVec3 kQ = kS.Cross(kE1);
    float u, v, t;
    // u, v and t stay multiplied by the determinant until the hit is certain, which delays the
    // division. For P0 at zero, unit x and y edges, origin (0.25, 0.25, 2) and direction (0,0,-1),
    // the determinant is 1, u = v = 0.25 and t = 2.
    if (fDet >= kTolerance) {
        u = kS.Dot(kP);
        if (u < 0.0f || u > fDet)
            return false;
        v = kDirection.Dot(kQ);
        if (v < 0.0f || u + v > fDet)
            return false;
        t = kE2.Dot(kQ);
        if (t < 0.0f)
            return false;
    } else if (fDet <= -kTolerance && !bFrontOnly) {
        // With a negative determinant the scaled values change sign, so each comparison is
        // mirrored.
        u = kS.Dot(kP);
        if (u > 0.0f || u < fDet)
            return false;
        v = kDirection.Dot(kQ);
        if (v > 0.0f || u + v < fDet)
            return false;
        t = kE2.Dot(kQ);
        if (t > 0.0f)
            return false;
    } else {
        return false;
    }
    fT = t / fDet;
    fU = u / fDet;
    fV = v / fDet;
    kPoint = kOrigin + fT * kDirection;
    return true;
}
