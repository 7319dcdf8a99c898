/*
 * Finds whether a moving sphere meets another moving sphere or a moving triangle within a step.
 * Two spheres are solved in closed form from the squared distance of their centres, d + 2 * b * t
 * + a * t * t, with a, b and d meaning the same in SpheresTouch and FindSpheres. Against a
 * triangle the Test measures from the centre's swept path, while the Find hands a TriangleGap to
 * FindTriangleContact, which looks for the time at which the gap closes.
 */
#include "engine/collision/pairs/ni_sphere_pairs.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/pairs/ni_triangle_contact_find.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Unit;

namespace {

// Checks the squared centre distance at its lowest point within the step. The minimum falls at t =
// -b / a, and the three returns cover it lying before, after or inside the step.
bool SpheresTouch(float fStep, const NiSphere& kA, const NiVec3& kVelocityA, const NiSphere& kB,
                  const NiVec3& kVelocityB)
{
    const NiVec3 kV = kVelocityB - kVelocityA;
    const NiVec3 kD = kB.m_kCenter - kA.m_kCenter;
    const float a = kV.SqrLength();
    const float d = kD.SqrLength();
    const float b = kD.Dot(kV);
    const float fR = kA.m_fRadius + kB.m_fRadius;
    // At relative rest or when moving apart, the start is the closest moment; leaving here also
    // keeps a above zero for the lines below.
    if (a <= 0.0f || b > 0.0f)
        return d <= fR * fR;
    // The minimum lies beyond the step, so the distance at fStep decides.
    if (b < -a * fStep)
        return d + fStep * (2.0f * b + a * fStep) <= fR * fR;
    // The minimum is d - b * b / a; multiplying both sides by the positive a avoids the division.
    return a * d - b * b <= a * fR * fR;
}

// Spheres that overlap even one step back: the midpoint of the centres.
void MidpointContact(const NiSphere& kA, const NiSphere& kB, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    kPoint = (kA.m_kCenter + kB.m_kCenter) * 0.5f;
    if (bCalcNormals) {
        // Coincident centres give no direction to make unit length, so a fixed axis stands in.
        kNormalA = kPoint == kA.m_kCenter ? NiVec3::UNIT_Z : Unit(kPoint - kA.m_kCenter);
        kNormalB = -kNormalA;
    }
}

bool FindSpheres(float fStep, const NiSphere& kA, const NiVec3& kVelocityA, const NiSphere& kB,
                 const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalA,
                 NiVec3& kNormalB, int iBackOffs)
{
    const NiVec3 kV = kVelocityB - kVelocityA;
    const NiVec3 kD = kB.m_kCenter - kA.m_kCenter;
    const float a = kV.SqrLength();
    const float d = kD.SqrLength();
    const float b = kD.Dot(kV);
    const float fR = kA.m_fRadius + kB.m_fRadius;

    if (a <= 0.0f || b > 0.0f) {
        if (d > fR * fR)
            return false;
        // Touching now: measured from the faster sphere's leading side.
        const bool bBFaster = kVelocityB.SqrLength() > kVelocityA.SqrLength();
        const NiSphere& kFast = bBFaster ? kB : kA;
        const NiSphere& kSlow = bBFaster ? kA : kB;
        const NiVec3 kDir = Unit(bBFaster ? kVelocityB : kVelocityA);
        const NiVec3 kSlowNormal = Unit(kFast.m_kCenter - 2.0f * kSlow.m_fRadius * kDir - kSlow.m_kCenter);
        fTime = 0.0f;
        // The point lies on the slower sphere's surface; at equal speeds kB counts as the slower.
        kPoint = kSlow.m_kCenter + kSlow.m_fRadius * kSlowNormal;
        (bBFaster ? kNormalA : kNormalB) = kSlowNormal;
        (bBFaster ? kNormalB : kNormalA) = -kSlowNormal;
        return true;
    }
    if (b < -a * fStep && d + fStep * (2.0f * b + a * fStep) > fR * fR)
        return false;
    const float c = d - fR * fR;
    const float fDisc = b * b - a * c;
    // With no real root the centres never come as near as the sum of the radii.
    if (fDisc < 0.0f)
        return false;
    if (c > 0.0f) {
        // The smaller root is the first contact. Centres 10 apart closing at 4, with both radii 1,
        // give a = 16, b = -40, c = 96 and a discriminant of 64, so s = (40 - 8) / 16 = 2, when
        // the centres are 2 apart. The checks above already place the root in the step, so the
        // clamp only absorbs rounding.
        const float s = std::clamp(-(b + std::sqrt(fDisc)) / a, 0.0f, fStep);
        fTime = s;
        const NiVec3 kDs = kD + s * kV;
        // Dividing the centre line in the ratio of the radii puts the point on both surfaces; two
        // zero radii would divide by zero, so the factor is then a half.
        kPoint = kA.m_kCenter + s * kVelocityA + (fR > 0.0f ? kA.m_fRadius / fR : 0.5f) * kDs;
        if (bCalcNormals) {
            kNormalA = Unit(kDs);
            kNormalB = -kNormalA;
        }
        return true;
    }
    // Overlapping at the start while approaching: the contact of the spheres
    // moved back by one step along their velocities gives the point.
    fTime = 0.0f;
    if (iBackOffs > 0) {
        const NiSphere kBackA(kA.m_kCenter - fStep * kVelocityA, kA.m_fRadius);
        const NiSphere kBackB(kB.m_kCenter - fStep * kVelocityB, kB.m_fRadius);
        // Zero velocities make this a static check. Spheres that still overlap one step back have
        // no separated start to work from and fall through to the midpoint.
        if (!SpheresTouch(0.0f, kBackA, NiVec3::ZERO, kBackB, NiVec3::ZERO)) {
            float fIgnored = 0.0f;
            // The time found belongs to the earlier step and is dropped: fTime stays zero, while
            // the point and normals are those of the earlier contact.
            if (FindSpheres(fStep, kBackA, kVelocityA, kBackB, kVelocityB, fIgnored, kPoint, bCalcNormals,
                            kNormalA, kNormalB, iBackOffs - 1))
                return true;
        }
    }
    MidpointContact(kA, kB, kPoint, bCalcNormals, kNormalA, kNormalB);
    return true;
}

const NiSphere& SphereOf(const NiBoundingVolume& kVolume)
{
    return static_cast<const NiSphereBV&>(kVolume).GetSphere();
}

// Holds the inputs of the gap function and its by-product: m_fS and m_fT describe the nearest
// triangle point of the latest evaluation, so they change with each call. The triangle stands
// still and the centre carries the whole relative motion.
struct TriangleGap {
    NiVec3 m_kCenter;
    NiVec3 m_kRelativeVelocity;
    NiTriangleShape m_kTriangle;
    float m_fRadiusSq;
    float m_fS = 0.0f;
    float m_fT = 0.0f;

    // Static with a void pointer so the solver can call it as a plain function; pvData must point
    // to a TriangleGap. A result of zero or less means touching.
    static float Evaluate(float fTime, void* pvData)
    {
        auto* pkGap = static_cast<TriangleGap*>(pvData);
        return NiShapeDistance::PointToTriangle(pkGap->m_kCenter + fTime * pkGap->m_kRelativeVelocity,
                                                pkGap->m_kTriangle, pkGap->m_fS, pkGap->m_fT) -
               pkGap->m_fRadiusSq;
    }
};

}  // namespace

namespace NiSpherePairs {

bool SphereSphereTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                      const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    return SpheresTouch(fStep, SphereOf(kA), kVelocityA, SphereOf(kB), kVelocityB);
}

bool SphereSphereFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                      const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                      bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    // One step back is enough to separate spheres that approach through the
    // whole step; the bound keeps deeper overlaps from recursing further.
    constexpr int kBackOffLimit = 1;
    return FindSpheres(fStep, SphereOf(kA), kVelocityA, SphereOf(kB), kVelocityB, fTime, kPoint, bCalcNormals,
                       kNormalA, kNormalB, kBackOffLimit);
}

bool SphereTriangleTest(float fStep, const NiBoundingVolume& kSphere, const NiVec3& kVelocity,
                        const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                        const NiVec3& kTriangleVelocity)
{
    const NiSphere& kS = SphereOf(kSphere);
    const NiTriangleShape kTriangle(kP0, kP1, kP2);
    const NiVec3 kW = kVelocity - kTriangleVelocity;
    float r, s, t;
    // At relative rest the swept path has no length, so the point query is used instead.
    const float fDistSq = kW == NiVec3::ZERO
                              ? NiShapeDistance::PointToTriangle(kS.m_kCenter, kTriangle, s, t)
                              : NiShapeDistance::SegmentToTriangle({kS.m_kCenter, fStep * kW}, kTriangle, r, s, t);
    return fDistSq <= kS.m_fRadius * kS.m_fRadius;
}

bool SphereTriangleFind(float fStep, const NiBoundingVolume& kSphere, const NiVec3& kVelocity,
                        const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                        const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                        NiVec3& kNormalSphere, NiVec3& kNormalTriangle)
{
    const NiSphere& kS = SphereOf(kSphere);
    TriangleGap kGap{kS.m_kCenter, kVelocity - kTriangleVelocity, NiTriangleShape(kP0, kP1, kP2),
                     kS.m_fRadius * kS.m_fRadius};
    // Moving away from the triangle's plane or along it.
    const auto kRecedes = [&] {
        const NiVec3 kNormal = kGap.m_kTriangle.m_kEdge0.Cross(kGap.m_kTriangle.m_kEdge1);
        // Only the sign matters: it compares the centre's side of the plane with its direction of
        // travel. The normal appears twice, so neither its length nor its orientation affects the
        // outcome.
        return (kS.m_kCenter - kP0).Dot(kNormal) * kGap.m_kRelativeVelocity.Dot(kNormal) >= 0.0f;
    };
    return FindTriangleContact(fStep, kGap, kTriangleVelocity, kRecedes, fTime, kPoint, bCalcNormals,
                               kNormalSphere, kNormalTriangle);
}

}  // namespace NiSpherePairs
