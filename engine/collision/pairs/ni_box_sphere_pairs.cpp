/*
 * Collides a moving sphere with a moving box. The yes-or-no test measures the box against the
 * segment swept by the sphere's centre, while the find runs a bisection on the gap function of
 * SphereGap to get the first contact time. When the shapes overlap at the start the time is 0, and
 * the contact is built from whichever body moves faster. In that case FindSphere may call
 * BoxSphereTest to back a probe out and then call itself once more.
 */
#include "engine/collision/pairs/ni_box_sphere_pairs.h"

#include <cmath>

#include "engine/collision/shape/ni_bisection_solver.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Unit;
using NiShapeHelpers::kTolerance;

namespace {

// Backing a probe out of an overlap gives up after this many steps.
constexpr int kMaxBackOffSteps = 64;

// Squared distance from the moving centre to the resting box, less the squared radius: positive
// when apart, zero when touching, negative when overlapping.
struct SphereGap {
    NiVec3 m_kCenter;
    NiVec3 m_kRelativeVelocity;
    NiParallelepipedShape m_kBox;
    float m_fRadiusSq;

    static float Evaluate(float fTime, void* pvData)
    {
        auto* pkGap = static_cast<SphereGap*>(pvData);
        float s, t, u;
        return NiShapeDistance::PointToParallelepiped(pkGap->m_kCenter + fTime * pkGap->m_kRelativeVelocity,
                                                      pkGap->m_kBox, s, t, u) -
               pkGap->m_fRadiusSq;
    }
};

// When this returns false, the time, point and normals keep the values the caller passed in.
// bMayBackOff is false on the inner call, which limits the recursion to one level.
bool FindSphere(float fStep, const NiBoxBV& kBox, const NiVec3& kVelocityBox, const NiSphere& kSphere,
                const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalBox,
                NiVec3& kNormalSphere, bool bMayBackOff)
{
    const NiBoxShape& kShape = kBox.GetBox();
    const NiVec3 kW = kVelocitySphere - kVelocityBox;
    SphereGap kGap{kSphere.m_kCenter, kW, kShape.ToParallelepiped(), kSphere.m_fRadius * kSphere.m_fRadius};
    const float fG0 = SphereGap::Evaluate(0.0f, &kGap);
    if (fG0 <= 0.0f) {
        fTime = 0.0f;
        // Compares squared speeds: above the tolerance the sphere is the faster body, below its
        // negative the box is.
        const float k = kVelocitySphere.SqrLength() - kVelocityBox.SqrLength();
        if (k > kTolerance && bMayBackOff) {
            // Back a probe out along the sphere's motion, then find its contact.
            NiSphere kProbe(kSphere.m_kCenter - kVelocitySphere, kSphere.m_fRadius);
            for (int i = 0; i < kMaxBackOffSteps; ++i) {
                // The probe is held still here while the box moves through the step, so the loop
                // ends at the first position that the box doesn't reach.
                if (!NiBoxSpherePairs::BoxSphereTest(fStep, kBox, kVelocityBox, NiSphereBV(kProbe.m_fRadius, kProbe.m_kCenter), {}))
                    break;
                const NiVec3 kBack = kProbe.m_kCenter - kVelocitySphere;
                // A velocity too small to change the float coordinates would leave the probe in
                // place for the remaining steps.
                if (kBack == kProbe.m_kCenter)
                    break;
                kProbe.m_kCenter = kBack;
            }
            float fScratch = 0.0f;
            // The probe's contact time goes to fScratch because fTime has to stay 0 for an overlap
            // at the start. If the probe finds no contact, control falls through to the midpoint
            // below.
            if (FindSphere(fStep, kBox, kVelocityBox, kProbe, kVelocitySphere, fScratch, kPoint, bCalcNormals,
                           kNormalBox, kNormalSphere, false))
                return true;
        } else if (k < -kTolerance) {
            const NiVec3 kDirection = Unit(kVelocityBox);
            // Aims from the sphere at the box centre shifted back against the box's motion by one
            // diameter. With the box at the origin moving along +x, and a sphere of radius 1 at
            // (2, 0, 0), the normal is (-1, 0, 0) and the point (1, 0, 0).
            const NiVec3 kNormal = Unit(kShape.m_kCenter - 2.0f * kSphere.m_fRadius * kDirection - kSphere.m_kCenter);
            kPoint = kSphere.m_kCenter + kSphere.m_fRadius * kNormal;
            if (bCalcNormals) {
                kNormalSphere = kNormal;
                kNormalBox = -kNormal;
            }
            return true;
        }
        // Used when the speeds are about equal or backing out gave no contact: the point lies
        // midway between the two centres.
        kPoint = 0.5f * (kShape.m_kCenter + kSphere.m_kCenter);
        if (bCalcNormals) {
            kNormalSphere = Unit(kPoint - kSphere.m_kCenter);
            kNormalBox = -kNormalSphere;
        }
        return true;
    }
    // The shapes are apart here, and without noticeable relative motion the gap is taken not to
    // close.
    if (kW.SqrLength() <= kTolerance)
        return false;
    const NiBisectionSolver kSolver(SphereGap::Evaluate, 4, 4, &kGap);
    float fRoot = fStep;
    if (!kSolver.FindRoot(0.0f, fG0, fStep, SphereGap::Evaluate(fStep, &kGap), fRoot))
        return false;
    fTime = fRoot;
    NiParallelepipedShape kMoved = kGap.m_kBox;
    kMoved.m_kOrigin += fTime * kVelocityBox;
    const NiVec3 kCenter = kSphere.m_kCenter + fTime * kVelocitySphere;
    float s, t, u;
    // The nearest point is computed again with both bodies at their world positions at fTime,
    // since the solver worked in the box's rest frame.
    NiShapeDistance::PointToParallelepiped(kCenter, kMoved, s, t, u);
    kPoint = kMoved.PointAt(s, t, u);
    if (bCalcNormals) {
        kNormalSphere = Unit(kPoint - kCenter);
        const NiVec3 d = kPoint - (kShape.m_kCenter + fTime * kVelocityBox);
        // The margin grows with the squared distance from the box centre to the contact, so it
        // isn't a fixed length.
        const float fTolerance = 0.0001f * d.SqrLength();
        NiVec3 kNormal;
        for (int i = 0; i < 3; ++i) {
            const float fAlong = d.Dot(kShape.m_akAxis[i]);
            // Adds the outward direction of each face the point lies on, so an edge blends two
            // normals and a corner three. With extents of 1 and d = (1, 0.2, 0) in box axes, only
            // the first face counts.
            if (kShape.m_afExtent[i] - std::fabs(fAlong) < fTolerance)
                kNormal += Unit(fAlong * kShape.m_akAxis[i]);
        }
        kNormalBox = Unit(kNormal);
    }
    return true;
}

}  // namespace

namespace NiBoxSpherePairs {

bool BoxSphereTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                   const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere)
{
    const NiParallelepipedShape kSolid = static_cast<const NiBoxBV&>(kBox).GetBox().ToParallelepiped();
    const NiSphere& kS = static_cast<const NiSphereBV&>(kSphere).GetSphere();
    const NiVec3 kW = kVelocitySphere - kVelocityBox;
    float r, s, t, u;
    // The box rests and the sphere carries the relative motion; zero motion takes the point
    // distance, as a segment would have no direction.
    const float fDist = kW == NiVec3::ZERO ? NiShapeDistance::PointToParallelepiped(kS.m_kCenter, kSolid, s, t, u)
                                   : NiShapeDistance::SegmentToParallelepiped({kS.m_kCenter, fStep * kW}, kSolid, r, s,
                                                                              t, u);
    return fDist <= kS.m_fRadius * kS.m_fRadius;
}

bool BoxSphereFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                   const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint,
                   bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalSphere)
{
    return FindSphere(fStep, static_cast<const NiBoxBV&>(kBox), kVelocityBox,
                      static_cast<const NiSphereBV&>(kSphere).GetSphere(), kVelocitySphere, fTime, kPoint,
                      bCalcNormals, kNormalBox, kNormalSphere, true);
}

}  // namespace NiBoxSpherePairs
