/*
 * Tests and finds contacts between a half-space and a moving box, sphere, capsule, triangle or
 * second half-space. Depth is measured along the plane's normal, which points into the solid side,
 * so it is negative outside. A shape touches when its depth plus its reach along the normal is at
 * least zero. The functions check the start of the step first and then whether the approach speed
 * closes the remaining gap in time. Sphere contacts and capsules that already touch with one end
 * share the same sphere routine.
 */
#include "engine/collision/pairs/ni_half_space_pairs.h"

#include <cmath>

#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

namespace {

// Dot product of two plane normals at or below which they count as opposite; only then can two
// half-spaces be apart.
constexpr float kOppositeLimit = -0.999999f;

// Unchecked cast: the first volume of each pair here must be a half-space.
const NiHalfSpaceBV& HalfSpaceOf(const NiBoundingVolume& kVolume)
{
    return static_cast<const NiHalfSpaceBV&>(kVolume);
}

// The speed at which the other volume approaches the plane from outside.
float Approach(const NiHalfSpaceBV& kH, const NiVec3& kVelocityH, const NiVec3& kVelocity)
{
    return kH.GetPlane().m_kNormal.Dot(kVelocity - kVelocityH);
}

// The other volume's normal points into the half-space and the half-space's points back out.
// Neither is touched when normals are not wanted.
void WriteNormals(bool bCalcNormals, const NiVec3& kNormal, NiVec3& kNormalH, NiVec3& kNormalOther)
{
    if (bCalcNormals) {
        kNormalOther = kNormal;
        kNormalH = -kNormal;
    }
}

// Takes a bare sphere rather than a volume so that the capsule find can use it for a probe. A miss
// returns before any output is written.
bool SphereFind(float fStep, const NiHalfSpaceBV& kH, const NiVec3& kVelocityH, const NiSphere& kSphere,
                const NiVec3& kVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalH,
                NiVec3& kNormal)
{
    const NiVec3& kN = kH.GetPlane().m_kNormal;
    const float fDepth = kH.Depth(kSphere.m_kCenter);
    const float fRadius = kSphere.m_fRadius;
    if (fDepth >= -fRadius) {
        fTime = 0.0f;
        // Already touching: the contact is the centre projected onto the plane, whichever side the
        // centre is on.
        kPoint = kSphere.m_kCenter - fDepth * kN;
    } else {
        const float fRel = Approach(kH, kVelocityH, kVelocity);
        // Rejecting speeds of zero or less also protects the division that follows.
        if (fRel <= 0.0f || fDepth + fRel * fStep < -fRadius)
            return false;
        // The gap left divided by the closing speed: depth -3, radius 1 and speed 4 give 0.5.
        fTime = -(fDepth + fRadius) / fRel;
        // The point of the moved sphere that lies furthest along the normal, which is on the plane
        // at that time.
        kPoint = kSphere.m_kCenter + fTime * kVelocity + fRadius * kN;
    }
    WriteNormals(bCalcNormals, kN, kNormalH, kNormal);
    return true;
}

// How far the box reaches from its centre along the normal.
float BoxReach(const NiBoxShape& kBox, const NiVec3& kNormal)
{
    // Each axis adds its extent scaled by how far it leans along the normal; the absolute value
    // picks the nearer of its two faces. Extents 1 and 1 at 45 degrees to the normal reach about
    // 1.41.
    float fReach = 0.0f;
    for (int i = 0; i < 3; ++i)
        fReach += std::fabs(kBox.m_akAxis[i].Dot(kNormal)) * kBox.m_afExtent[i];
    return fReach;
}

}  // namespace

namespace NiHalfSpacePairs {

bool HalfSpaceBoxTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                      const NiBoundingVolume& kBox, const NiVec3& kVelocity)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiBoxShape& kB = static_cast<const NiBoxBV&>(kBox).GetBox();
    const float fDepth = kH.Depth(kB.m_kCenter);
    const float fReach = BoxReach(kB, kH.GetPlane().m_kNormal);
    // The centre may lie outside by as much as the reach while a corner still touches the plane.
    if (fDepth >= -fReach)
        return true;
    const float fRel = Approach(kH, kVelocityH, kVelocity);
    return fRel > 0.0f && fDepth + fRel * fStep >= -fReach;
}

bool HalfSpaceBoxFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                      const NiBoundingVolume& kBox, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                      bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiBoxShape& kB = static_cast<const NiBoxBV&>(kBox).GetBox();
    const NiVec3& kN = kH.GetPlane().m_kNormal;
    const float fDepth = kH.Depth(kB.m_kCenter);
    const float fReach = BoxReach(kB, kN);
    if (fDepth >= -fReach) {
        fTime = 0.0f;
        // For a box touching at the start, the centre projected onto the plane stands for the
        // whole contact area.
        kPoint = kB.m_kCenter - fDepth * kN;
        WriteNormals(bCalcNormals, kN, kNormalH, kNormal);
        return true;
    }
    const float fRel = Approach(kH, kVelocityH, kVelocity);
    if (fRel <= 0.0f || fDepth + fRel * fStep < -fReach)
        return false;
    fTime = -(fDepth + fReach) / fRel;
    // Starts from the centre at the contact time; the loop then walks out along each axis towards
    // the plane.
    kPoint = kB.m_kCenter + fTime * kVelocity;
    // The deepest face, edge or corner; axes nearly parallel to the plane
    // leave the point in the middle.
    for (int i = 0; i < 3; ++i) {
        const float fTerm = kB.m_akAxis[i].Dot(kN) * kB.m_afExtent[i];
        if (std::fabs(fTerm) > 0.001f)
            kPoint += (fTerm > 0.0f ? kB.m_afExtent[i] : -kB.m_afExtent[i]) * kB.m_akAxis[i];
    }
    if (bCalcNormals) {
        kNormal = kPoint - kB.m_kCenter;
        kNormalH = -kN;
    }
    return true;
}

bool HalfSpaceSphereTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                         const NiBoundingVolume& kSphere, const NiVec3& kVelocity)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiSphere& kS = static_cast<const NiSphereBV&>(kSphere).GetSphere();
    const float fDepth = kH.Depth(kS.m_kCenter);
    if (fDepth >= -kS.m_fRadius)
        return true;
    const float fRel = Approach(kH, kVelocityH, kVelocity);
    // Depth gained during the step is added to the start depth: -3 with speed 4 over 0.5 ends at
    // -1, which touches for a radius of 1.
    return fRel > 0.0f && fDepth + fRel * fStep >= -kS.m_fRadius;
}

bool HalfSpaceSphereFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                         const NiBoundingVolume& kSphere, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                         bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal)
{
    return SphereFind(fStep, HalfSpaceOf(kHalfSpace), kVelocityH, static_cast<const NiSphereBV&>(kSphere).GetSphere(),
                      kVelocity, fTime, kPoint, bCalcNormals, kNormalH, kNormal);
}

bool HalfSpaceCapsuleTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kCapsule, const NiVec3& kVelocity)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiCapsuleBV& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const float fD0 = kH.Depth(kC.GetSegment().m_kOrigin);
    // The second end differs by the direction's component along the normal, since depth is linear.
    const float fD1 = fD0 + kH.GetPlane().m_kNormal.Dot(kC.GetSegment().m_kDirection);
    const float fReach = -kC.GetRadius();
    // Checking the ends is enough, because no point between them is deeper than both.
    if (fD0 >= fReach || fD1 >= fReach)
        return true;
    const float fRel = Approach(kH, kVelocityH, kVelocity);
    // This limit means something only for a positive approach speed, which the return below checks
    // first.
    const float fSweptReach = -(kC.GetRadius() + fRel * fStep);
    return fRel > 0.0f && (fD0 >= fSweptReach || fD1 >= fSweptReach);
}

bool HalfSpaceCapsuleFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kCapsule, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                          bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiCapsuleBV& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const NiVec3& kN = kH.GetPlane().m_kNormal;
    const float fRadius = kC.GetRadius();
    const float h = kH.Depth(kSegment.m_kOrigin);
    const float m = kH.Depth(kSegment.m_kOrigin + kSegment.m_kDirection);
    // The ends lie strictly on opposite sides, so the core itself crosses the plane.
    if ((h < 0.0f && m > 0.0f) || (h > 0.0f && m < 0.0f)) {
        fTime = 0.0f;
        // Linear interpolation to depth zero: depths -1 and 3 give -1 / -4, a quarter of the way
        // along.
        kPoint = kSegment.m_kOrigin + (h / (h - m)) * kSegment.m_kDirection;
        WriteNormals(bCalcNormals, kN, kNormalH, kNormal);
        return true;
    }
    // The core does not cross, but at least one end is within the radius. With both ends in reach
    // the capsule's centre serves as the probe, otherwise the one end that touches.
    if (h >= -fRadius || m >= -fRadius) {
        const NiVec3 kProbeCenter = h >= -fRadius ? (m >= -fRadius ? kC.GetCenter() : kSegment.m_kOrigin)
                                                  : kSegment.m_kOrigin + kSegment.m_kDirection;
        return SphereFind(fStep, kH, kVelocityH, NiSphere(kProbeCenter, fRadius), kVelocity, fTime, kPoint,
                          bCalcNormals, kNormalH, kNormal);
    }
    const float fRel = Approach(kH, kVelocityH, kVelocity);
    const float fSweptReach = -(fRel * fStep + fRadius);
    // Both ends must fall short for a miss, as the deeper one arrives first.
    if (fRel <= 0.0f || (h < fSweptReach && m < fSweptReach))
        return false;
    // The deeper end makes contact first. The small margin keeps rounding from choosing an end
    // when the capsule lies parallel to the plane.
    if (h > m + 1e-6f) {
        fTime = -(h + fRadius) / fRel;
        kPoint = kSegment.m_kOrigin + fTime * kVelocity + fRadius * kN;
    } else if (m > h + 1e-6f) {
        fTime = -(m + fRadius) / fRel;
        kPoint = kSegment.m_kOrigin + kSegment.m_kDirection + fTime * kVelocity + fRadius * kN;
    } else {
        // Parallel to the plane, the whole length lands at once, so the contact is put at the
        // middle of the segment.
        fTime = -(m + fRadius) / fRel;
        kPoint = kSegment.m_kOrigin + 0.5f * kSegment.m_kDirection + fTime * kVelocity + fRadius * kN;
    }
    WriteNormals(bCalcNormals, kN, kNormalH, kNormal);
    return true;
}

bool HalfSpaceHalfSpaceTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                            const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    const NiPlaneEq& kPlaneA = HalfSpaceOf(kA).GetPlane();
    const NiPlaneEq& kPlaneB = HalfSpaceOf(kB).GetPlane();
    // Unless the normals are opposite, the planes cross or one solid side contains the other, so
    // the half-spaces overlap at any time.
    if (kPlaneA.m_kNormal.Dot(kPlaneB.m_kNormal) > kOppositeLimit)
        return true;
    // With opposite normals, measured along A's normal, A fills everything from its constant
    // upward and B everything up to minus its own. Constants 3 and -1 leave a gap from 1 to 3.
    if (-kPlaneB.m_fConstant >= kPlaneA.m_fConstant)
        return true;
    const float fRel = kPlaneA.m_kNormal.Dot(kVelocityB - kVelocityA);
    return fRel > 0.0f && kPlaneA.m_fConstant <= fRel * fStep - kPlaneB.m_fConstant;
}

bool HalfSpaceHalfSpaceFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                            const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                            bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    const NiPlaneEq& kPlaneA = HalfSpaceOf(kA).GetPlane();
    const NiPlaneEq& kPlaneB = HalfSpaceOf(kB).GetPlane();
    const float cA = kPlaneA.m_fConstant;
    const float cB = kPlaneB.m_fConstant;
    const float o = kPlaneA.m_kNormal.Dot(kPlaneB.m_kNormal);
    if (o > kOppositeLimit) {
        fTime = 0.0f;
        const float fDenominator = 1.0f - o * o;
        if (std::fabs(fDenominator) > 1e-6f) {
            // Solves for the point on both planes as a mix of the two normals. The denominator
            // goes to zero as the normals become parallel, hence the guard above.
            kPoint = ((cA - cB * o) / fDenominator) * kPlaneA.m_kNormal + ((cB - cA * o) / fDenominator) * kPlaneB.m_kNormal;
        } else {
            // (Nearly) the same normal: a point on the first plane.
            kPoint = cA * kPlaneA.m_kNormal;
        }
        if (bCalcNormals) {
            kNormalA = -kPlaneA.m_kNormal;
            kNormalB = -kPlaneB.m_kNormal;
        }
        return true;
    }
    if (-cB >= cA) {
        fTime = 0.0f;
        kPoint = (cA - cB) * kPlaneA.m_kNormal;
    } else {
        const float fRel = kPlaneA.m_kNormal.Dot(kVelocityB - kVelocityA);
        if (fRel <= 0.0f || fRel * fStep - cB < cA)
            return false;
        // The gap divided by the closing speed: constants 3 and -1 with speed 10 give 0.2.
        fTime = (cA + cB) / fRel;
        // A point of A's plane, carried along with A until the contact.
        kPoint = cA * kPlaneA.m_kNormal + fTime * kVelocityA;
    }
    if (bCalcNormals) {
        // The normals are opposite in this branch, so each plane's normal points out of the other
        // half-space.
        kNormalA = kPlaneB.m_kNormal;
        kNormalB = kPlaneA.m_kNormal;
    }
    return true;
}

bool HalfSpaceTriangleTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                           const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                           const NiVec3& kTriangleVelocity)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const float afDepth[3] = {kH.Depth(kP0), kH.Depth(kP1), kH.Depth(kP2)};
    // A flat triangle is deepest at a vertex, so the three vertices decide, and there is no radius
    // to add.
    if (afDepth[0] >= 0.0f || afDepth[1] >= 0.0f || afDepth[2] >= 0.0f)
        return true;
    const float fRel = Approach(kH, kVelocityH, kTriangleVelocity);
    // The lowest start depth that can still reach the plane within the step: speed 8 over 0.5
    // gives -4.
    const float fReach = -fRel * fStep;
    return fRel > 0.0f && (afDepth[0] >= fReach || afDepth[1] >= fReach || afDepth[2] >= fReach);
}

bool HalfSpaceTriangleFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                           const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                           const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                           NiVec3& kNormalH, NiVec3& kNormalTriangle)
{
    const NiHalfSpaceBV& kH = HalfSpaceOf(kHalfSpace);
    const NiVec3* apkVertex[3] = {&kP0, &kP1, &kP2};
    const float afDepth[3] = {kH.Depth(kP0), kH.Depth(kP1), kH.Depth(kP2)};
    int iInside = -1;
    // Stops at the first vertex inside, which need not be the deepest.
    for (int i = 0; i < 3 && iInside < 0; ++i) {
        if (afDepth[i] >= 0.0f)
            iInside = i;
    }
    if (iInside >= 0) {
        fTime = 0.0f;
        kPoint = *apkVertex[iInside];
    } else {
        const float fRel = Approach(kH, kVelocityH, kTriangleVelocity);
        const float fReach = -fRel * fStep;
        // With all vertices outside, a triangle that does not approach or stays too far away
        // leaves the outputs unchanged.
        if (fRel <= 0.0f || (afDepth[0] < fReach && afDepth[1] < fReach && afDepth[2] < fReach))
            return false;
        // Every vertex moves at the same speed, so the one that starts deepest arrives first; ties
        // go to the lower index.
        int iLead;
        if (afDepth[0] >= afDepth[1])
            iLead = afDepth[0] >= afDepth[2] ? 0 : 2;
        else
            iLead = afDepth[1] >= afDepth[2] ? 1 : 2;
        // Depth -2 at speed 8 reaches the plane after 0.25.
        fTime = -afDepth[iLead] / fRel;
        kPoint = *apkVertex[iLead] + fTime * kTriangleVelocity;
    }
    WriteNormals(bCalcNormals, kH.GetPlane().m_kNormal, kNormalH, kNormalTriangle);
    return true;
}

}  // namespace NiHalfSpacePairs
