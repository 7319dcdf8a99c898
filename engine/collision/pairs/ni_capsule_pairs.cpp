/*
 * Finds contacts of a moving capsule with a sphere, another capsule or a triangle by measuring
 * distances to the capsule's segment and comparing them with squared radii. The tests sweep one
 * shape by the relative motion and need a single distance. The finds need a time as well: the
 * sphere case tries sphere probes placed on the segment and then a root search, the capsule case
 * is reduced to the sphere case, and the triangle case hands a gap function to a shared contact
 * finder. Both gap structs also keep the closest-point parameters of their latest evaluation.
 */
#include "engine/collision/pairs/ni_capsule_pairs.h"

#include "engine/collision/pairs/ni_triangle_contact_find.h"
#include "engine/collision/shape/ni_bisection_solver.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Unit;

namespace {

// The casts here and below are unchecked, so the caller must pass volumes of the matching type.
const NiCapsuleBV& CapsuleOf(const NiBoundingVolume& kVolume) { return static_cast<const NiCapsuleBV&>(kVolume); }
const NiSphere& SphereOf(const NiBoundingVolume& kVolume) { return static_cast<const NiSphereBV&>(kVolume).GetSphere(); }

// A sphere moving against a capsule's core: the gap over time.
struct SweptSphereGap {
    // Centre at time zero; the segment stays still and the sphere carries all the relative motion.
    NiVec3 m_kCenter;
    NiVec3 m_kRelativeVelocity;
    NiSegmentShape m_kSegment;
    // Square of both radii added together, to match the squared distance.
    float m_fReachSq;
    // Rewritten by each evaluation, so it describes the time evaluated last.
    float m_fT = 0.0f;

    // Static with an untyped pointer so that the solver can call it. Positive means apart, zero
    // touching and negative overlapping: a squared distance of 9 against a squared reach of 4
    // gives 5.
    static float Evaluate(float fTime, void* pvData)
    {
        auto* pkGap = static_cast<SweptSphereGap*>(pvData);
        return NiShapeDistance::PointToSegment(pkGap->m_kCenter + fTime * pkGap->m_kRelativeVelocity,
                                               pkGap->m_kSegment, pkGap->m_fT) -
               pkGap->m_fReachSq;
    }
};

// The same kind of gap for a capsule against a triangle: the triangle stays still and the segment
// carries the relative motion. Only the capsule's radius counts, as the triangle has no thickness.
struct CapsuleTriangleGap {
    NiSegmentShape m_kSegment;
    NiTriangleShape m_kTriangle;
    NiVec3 m_kRelativeVelocity;
    float m_fRadiusSq;
    // Closest-point parameters of the last evaluation, m_fU on the segment and the other two on
    // the triangle.
    float m_fU = 0.0f, m_fS = 0.0f, m_fT = 0.0f;

    static float Evaluate(float fTime, void* pvData)
    {
        auto* pkGap = static_cast<CapsuleTriangleGap*>(pvData);
        // Only the origin moves with time; the direction stays, because the motion has no
        // rotation.
        const NiSegmentShape kMoved{pkGap->m_kSegment.m_kOrigin + fTime * pkGap->m_kRelativeVelocity,
                                    pkGap->m_kSegment.m_kDirection};
        return NiShapeDistance::SegmentToTriangle(kMoved, pkGap->m_kTriangle, pkGap->m_fU, pkGap->m_fS, pkGap->m_fT) -
               pkGap->m_fRadiusSq;
    }
};

}  // namespace

namespace NiCapsulePairs {

bool CapsuleSphereTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityC,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocityS)
{
    const NiCapsuleBV& kC = CapsuleOf(kCapsule);
    const NiSphere& kS = SphereOf(kSphere);
    const NiVec3 kW = kVelocityS - kVelocityC;
    const float fReach = kC.GetRadius() + kS.m_fRadius;
    float s, t;
    // Seen from the capsule, the sphere's centre travels along a straight segment, so the distance
    // between two segments covers every moment of the step. A sphere at rest relative to the
    // capsule is a mere point.
    const float fDist = kW == NiVec3::ZERO ? NiShapeDistance::PointToSegment(kS.m_kCenter, kC.GetSegment(), t)
                                   : NiShapeDistance::SegmentToSegment({kS.m_kCenter, fStep * kW}, kC.GetSegment(), s, t);
    return fDist <= fReach * fReach;
}

bool CapsuleSphereFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityC,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocityS, float& fTime, NiVec3& kPoint,
                       bool bCalcNormals, NiVec3& kNormalC, NiVec3& kNormalS)
{
    const NiCapsuleBV& kC = CapsuleOf(kCapsule);
    const NiSphere& kS = SphereOf(kSphere);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const float fReach = kC.GetRadius() + kS.m_fRadius;
    float t;
    // They overlap at the start already. A sphere with the capsule's radius at the nearest point
    // of the segment stands in for the capsule, and the sphere pair fills in the results.
    if (NiShapeDistance::PointToSegment(kS.m_kCenter, kSegment, t) < fReach * fReach) {
        const NiSphereBV kProbe(kC.GetRadius(), kSegment.PointAt(t));
        return NiBoundingVolume::FindPair(fStep, kProbe, kVelocityC, kSphere, kVelocityS, fTime, kPoint, bCalcNormals,
                                          kNormalC, kNormalS);
    }
    const NiVec3 kW = kVelocityS - kVelocityC;
    if (kW == NiVec3::ZERO)
        return false;
    float s, c;
    // The closest approach over the whole step is still out of reach, so no moment within it can
    // touch.
    if (NiShapeDistance::SegmentToSegment({kS.m_kCenter, fStep * kW}, kSegment, s, c) > fReach * fReach)
        return false;

    // Sphere probes at the segment's ends and at its closest point; the
    // earliest contact wins.
    bool bFound = false;
    const float afProbes[3] = {0.0f, 1.0f, c};
    // When the closest point is an end of the segment, the first two probes cover it and a third
    // would repeat the work.
    const int iProbes = (c != 0.0f && c != 1.0f) ? 3 : 2;
    for (int i = 0; i < iProbes; ++i) {
        const NiSphereBV kProbe(kC.GetRadius(), kSegment.PointAt(afProbes[i]));
        float fProbeTime;
        NiVec3 kProbePoint, kProbeNormalC, kProbeNormalS;
        // Each probe writes to locals, so a later contact cannot overwrite an earlier one. On
        // equal times the first probe found is kept.
        if (NiBoundingVolume::FindPair(fStep, kProbe, kVelocityC, kSphere, kVelocityS, fProbeTime, kProbePoint, true,
                                       kProbeNormalC, kProbeNormalS) &&
            (!bFound || fProbeTime < fTime)) {
            bFound = true;
            fTime = fProbeTime;
            kPoint = kProbePoint;
            if (bCalcNormals) {
                kNormalC = kProbeNormalC;
                kNormalS = kProbeNormalS;
            }
        }
    }
    if (bFound)
        return true;

    // No probe reached the sphere: the first touch of the sweep itself.
    SweptSphereGap kGap{kS.m_kCenter, kW, kSegment, fReach * fReach};
    const float fG0 = SweptSphereGap::Evaluate(0.0f, &kGap);
    const float fG1 = SweptSphereGap::Evaluate(fStep, &kGap);
    const NiBisectionSolver kSolver(SweptSphereGap::Evaluate, 4, 4, &kGap);
    float fRoot = fStep;
    if (!kSolver.FindRoot(0.0f, fG0, fStep, fG1, fRoot))
        return false;
    // Evaluated once more at the root, because the solver's last sample may have been at another
    // time and m_fT must belong to this one.
    SweptSphereGap::Evaluate(fRoot, &kGap);
    fTime = fRoot;
    // The gap was solved in relative motion; here both shapes are moved by their own velocities to
    // get world positions at the contact time.
    const NiVec3 kCore = kSegment.PointAt(kGap.m_fT) + fTime * kVelocityC;
    const NiVec3 kDirection = Unit(kS.m_kCenter + fTime * kVelocityS - kCore);
    kPoint = kCore + kC.GetRadius() * kDirection;
    if (bCalcNormals) {
        kNormalC = kDirection;
        kNormalS = -kDirection;
    }
    return true;
}

bool CapsuleCapsuleTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    const NiCapsuleBV& kCA = CapsuleOf(kA);
    const NiCapsuleBV& kCB = CapsuleOf(kB);
    const NiVec3 kW = kVelocityB - kVelocityA;
    const float fReach = kCA.GetRadius() + kCB.GetRadius();
    float a, b0, b1;
    // All motion is given to B, whose segment sweeps out a parallelogram, while A's segment stays
    // where it is.
    const float fDist =
        kW == NiVec3::ZERO ? NiShapeDistance::SegmentToSegment(kCA.GetSegment(), kCB.GetSegment(), a, b0)
                   : NiShapeDistance::SegmentToParallelogram(
                         kCA.GetSegment(),
                         {kCB.GetSegment().m_kOrigin, kCB.GetSegment().m_kDirection, fStep * kW}, a, b0, b1);
    return fDist <= fReach * fReach;
}

bool CapsuleCapsuleFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    const NiCapsuleBV& kCA = CapsuleOf(kA);
    const NiCapsuleBV& kCB = CapsuleOf(kB);
    const NiVec3 kW = kVelocityB - kVelocityA;
    const float fReach = kCA.GetRadius() + kCB.GetRadius();
    // With no relative motion the start decides for the whole step, and any contact has time zero.
    if (kW == NiVec3::ZERO) {
        float a, b;
        if (NiShapeDistance::SegmentToSegment(kCA.GetSegment(), kCB.GetSegment(), a, b) > fReach * fReach)
            return false;
        const NiVec3 kPA = kCA.GetSegment().PointAt(a);
        const NiVec3 kPB = kCB.GetSegment().PointAt(b);
        fTime = 0.0f;
        kPoint = (kPA + kPB) * 0.5f;
        if (bCalcNormals) {
            // Crossing segments share their closest point and give no direction, so a fixed axis
            // avoids normalizing a zero vector.
            kNormalA = kPA == kPB ? NiVec3::UNIT_Z : Unit(kPB - kPA);
            kNormalB = -kNormalA;
        }
        return true;
    }
    float a, b0, b1;
    const NiParallelogramShape kSwept{kCB.GetSegment().m_kOrigin, kCB.GetSegment().m_kDirection, fStep * kW};
    if (NiShapeDistance::SegmentToParallelogram(kCA.GetSegment(), kSwept, a, b0, b1) > fReach * fReach)
        return false;
    // A is reduced to a sphere of its own radius at the point of its segment nearest to B's sweep.
    const NiSphereBV kProbe(kCA.GetRadius(), kCA.GetSegment().PointAt(a));
    // B takes the capsule's role and A's probe the sphere's, so velocities and normals are passed
    // in swapped order to reach the right owner.
    return CapsuleSphereFind(fStep, kB, kVelocityB, kProbe, kVelocityA, fTime, kPoint, bCalcNormals, kNormalB,
                             kNormalA);
}

bool CapsuleTriangleTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocity,
                         const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                         const NiVec3& kTriangleVelocity)
{
    const NiCapsuleBV& kC = CapsuleOf(kCapsule);
    const NiTriangleShape kTriangle(kP0, kP1, kP2);
    const NiVec3 kW = kVelocity - kTriangleVelocity;
    float u, s, t, r1;
    // Here the capsule moves relative to the triangle, so its segment is the shape that is swept.
    // Without motion the plain distance from segment to triangle is enough.
    const float fDist =
        kW == NiVec3::ZERO ? NiShapeDistance::SegmentToTriangle(kC.GetSegment(), kTriangle, u, s, t)
                   : NiShapeDistance::TriangleToParallelogram(
                         kTriangle, {kC.GetSegment().m_kOrigin, kC.GetSegment().m_kDirection, fStep * kW}, s, t, u, r1);
    return fDist <= kC.GetRadius() * kC.GetRadius();
}

bool CapsuleTriangleFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocity,
                         const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                         const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                         NiVec3& kNormalCapsule, NiVec3& kNormalTriangle)
{
    const NiCapsuleBV& kC = CapsuleOf(kCapsule);
    // Velocity is the capsule's minus the triangle's, matching a gap in which the triangle stands
    // still.
    CapsuleTriangleGap kGap{kC.GetSegment(), NiTriangleShape(kP0, kP1, kP2), kVelocity - kTriangleVelocity,
                            kC.GetRadius() * kC.GetRadius()};
    return FindTriangleContact(
        fStep, kGap, kTriangleVelocity, [] { return false; }, fTime, kPoint, bCalcNormals, kNormalCapsule,
        kNormalTriangle);
}

}  // namespace NiCapsulePairs
