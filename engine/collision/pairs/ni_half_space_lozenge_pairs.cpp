/*
 * Checks a lozenge against a half-space through the four corners of its rectangle, which is enough
 * because depth varies linearly across a flat shape. Depth grows along the plane's normal and is
 * negative outside, so a corner touches once its depth reaches minus the radius. Both functions
 * look at the start of the step first and then, if the lozenge approaches, at the depth gained by
 * its end.
 */
#include "engine/collision/pairs/ni_half_space_lozenge_pairs.h"

#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"

namespace {

// The rectangle's corners O, O + E0, O + E1, O + E0 + E1 and their depths.
struct Corners {
    NiVec3 m_akPoint[4];
    float m_afDepth[4];

    Corners(const NiHalfSpaceBV& kH, const NiParallelogramShape& kRect)
    {
        const NiVec3& kN = kH.GetPlane().m_kNormal;
        m_akPoint[0] = kRect.m_kOrigin;
        m_akPoint[1] = kRect.m_kOrigin + kRect.m_kEdge0;
        m_akPoint[2] = kRect.m_kOrigin + kRect.m_kEdge1;
        m_akPoint[3] = m_akPoint[1] + kRect.m_kEdge1;
        m_afDepth[0] = kH.Depth(m_akPoint[0]);
        // Depth is linear, so an edge adds its component along the normal and the plane needs to
        // be evaluated only once.
        m_afDepth[1] = m_afDepth[0] + kN.Dot(kRect.m_kEdge0);
        m_afDepth[2] = m_afDepth[0] + kN.Dot(kRect.m_kEdge1);
        m_afDepth[3] = m_afDepth[1] + kN.Dot(kRect.m_kEdge1);
    }

    // The first corner reaching the depth, or -1.
    int FirstReaching(float fReach) const
    {
        for (int i = 0; i < 4; ++i) {
            if (m_afDepth[i] >= fReach)
                return i;
        }
        return -1;
    }

    // The corner that leads towards the plane.
    int Leading() const
    {
        const float* d = m_afDepth;
        // Opposite edges are parallel, so the better end of E0 is the same on both sides and two
        // comparisons find the deepest of four corners.
        if (d[0] >= d[1])
            return d[0] >= d[2] ? 0 : 2;
        return d[1] >= d[3] ? 1 : 3;
    }
};

}  // namespace

namespace NiHalfSpaceLozengePairs {

bool HalfSpaceLozengeTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kLozenge, const NiVec3& kVelocity)
{
    const auto& kH = static_cast<const NiHalfSpaceBV&>(kHalfSpace);
    const auto& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const Corners kCorners(kH, kL.GetRectangle());
    if (kCorners.FirstReaching(-kL.GetRadius()) >= 0)
        return true;
    const float fRel = kH.GetPlane().m_kNormal.Dot(kVelocity - kVelocityH);
    // Approach during the step extends the reach: radius 1 and speed 4 over a step of 0.5 accept
    // corners down to depth -3.
    return fRel > 0.0f && kCorners.FirstReaching(-(kL.GetRadius() + fRel * fStep)) >= 0;
}

bool HalfSpaceLozengeFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                          bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal)
{
    const auto& kH = static_cast<const NiHalfSpaceBV&>(kHalfSpace);
    const auto& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const NiVec3& kN = kH.GetPlane().m_kNormal;
    const float fRadius = kL.GetRadius();
    const Corners kCorners(kH, kL.GetRectangle());
    const int iTouching = kCorners.FirstReaching(-fRadius);
    if (iTouching >= 0) {
        const float fDepth = kCorners.m_afDepth[iTouching];
        fTime = 0.0f;
        kPoint = kCorners.m_akPoint[iTouching];
        // A corner outside the plane but within the radius is moved along the normal onto the
        // plane; one already inside stays where it is.
        if (fDepth < 0.0f)
            kPoint -= fDepth * kN;
    } else {
        const float fRel = kN.Dot(kVelocity - kVelocityH);
        // A speed of zero or less must leave here, as the division below needs a positive one.
        // Nothing has been written to the outputs yet.
        if (fRel <= 0.0f || kCorners.FirstReaching(-(fRel * fStep + fRadius)) < 0)
            return false;
        const int iLeading = kCorners.Leading();
        // Time until the leading corner is one radius from the plane: depth -5, radius 1 and speed
        // 8 give 0.5.
        fTime = -(kCorners.m_afDepth[iLeading] + fRadius) / fRel;
        kPoint = kCorners.m_akPoint[iLeading] + fTime * kVelocity;
    }
    if (bCalcNormals) {
        kNormal = kN;
        kNormalH = -kN;
    }
    return true;
}

}  // namespace NiHalfSpaceLozengePairs
