#include "engine/collision/pairs/ni_lozenge_pairs.h"

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Swept;

namespace {

const NiLozengeBV& AsLozenge(const NiBoundingVolume& kVolume) { return static_cast<const NiLozengeBV&>(kVolume); }

const NiSphere& AsSphere(const NiBoundingVolume& kVolume)
{
    return static_cast<const NiSphereBV&>(kVolume).GetSphere();
}

float SumSquared(float fA, float fB) { return (fA + fB) * (fA + fB); }

// The midpoint of two closest points, with the first volume's normal towards
// the second and the second's opposite.
void MeetBetween(const NiVec3& kFirst, const NiVec3& kSecond, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalFirst,
                 NiVec3& kNormalSecond)
{
    kPoint = 0.5f * (kFirst + kSecond);
    if (bCalcNormals) {
        kNormalFirst = kSecond - kFirst;
        kNormalFirst.Unitize();
        kNormalSecond = -kNormalFirst;
    }
}

}  // namespace

namespace NiLozengePairs {

bool LozengeSphereTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiSphere& kS = AsSphere(kSphere);
    const NiVec3 kW = kVelocitySphere - kVelocityLozenge;
    float r, s, t;
    const float fDist = kW == NiVec3::ZERO
                            ? NiShapeDistance::PointToParallelogram(kS.m_kCenter, kL.GetRectangle(), s, t)
                            : NiShapeDistance::SegmentToParallelogram({kS.m_kCenter, fStep * kW}, kL.GetRectangle(),
                                                                      r, s, t);
    return fDist <= SumSquared(kL.GetRadius(), kS.m_fRadius);
}

bool LozengeSphereFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint,
                       bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalSphere)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiSphere& kS = AsSphere(kSphere);
    const NiParallelogramShape& kRect = kL.GetRectangle();
    const float fReach = SumSquared(kL.GetRadius(), kS.m_fRadius);
    const NiVec3 kW = kVelocitySphere - kVelocityLozenge;
    float u = 0.0f, s, t;
    const float fDist = kW == NiVec3::ZERO ? NiShapeDistance::PointToParallelogram(kS.m_kCenter, kRect, s, t)
                                           : NiShapeDistance::SegmentToParallelogram({kS.m_kCenter, fStep * kW},
                                                                                     kRect, u, s, t);
    if (fDist > fReach)
        return false;
    fTime = u * fStep;
    MeetBetween(kRect.PointAt(s, t) + fTime * kVelocityLozenge, kS.m_kCenter + fTime * kVelocitySphere, kPoint,
                bCalcNormals, kNormalLozenge, kNormalSphere);
    return true;
}

bool LozengeLozengeTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    const NiLozengeBV& kLA = AsLozenge(kA);
    const NiLozengeBV& kLB = AsLozenge(kB);
    const NiVec3 kW = kVelocityB - kVelocityA;
    float a0, a1, b0, b1, u;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::ParallelogramToParallelogram(kLA.GetRectangle(), kLB.GetRectangle(), a0, a1, b0, b1)
            : NiShapeDistance::ParallelogramToParallelepiped(kLA.GetRectangle(), Swept(kLB.GetRectangle(), fStep * kW),
                                                             a0, a1, b0, b1, u);
    return fDist <= SumSquared(kLA.GetRadius(), kLB.GetRadius());
}

bool LozengeLozengeFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    const NiLozengeBV& kLA = AsLozenge(kA);
    const NiLozengeBV& kLB = AsLozenge(kB);
    const NiVec3 kW = kVelocityB - kVelocityA;
    float a0, a1, b0, b1, u = 0.0f;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::ParallelogramToParallelogram(kLA.GetRectangle(), kLB.GetRectangle(), a0, a1, b0, b1)
            : NiShapeDistance::ParallelogramToParallelepiped(kLA.GetRectangle(), Swept(kLB.GetRectangle(), fStep * kW),
                                                             a0, a1, b0, b1, u);
    if (fDist > SumSquared(kLA.GetRadius(), kLB.GetRadius()))
        return false;
    fTime = u * fStep;
    MeetBetween(kLA.GetRectangle().PointAt(a0, a1) + fTime * kVelocityA,
                kLB.GetRectangle().PointAt(b0, b1) + fTime * kVelocityB, kPoint, bCalcNormals, kNormalA, kNormalB);
    return true;
}

bool LozengeTriangleTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiTriangleShape kTriangle(kP0, kP1, kP2);
    const NiVec3 kW = kVelocity - kTriangleVelocity;
    float s, t, r0, r1, u;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::TriangleToParallelogram(kTriangle, kL.GetRectangle(), s, t, r0, r1)
            : NiShapeDistance::TriangleToParallelepiped(kTriangle, Swept(kL.GetRectangle(), fStep * kW), s, t, r0,
                                                        r1, u);
    return fDist <= kL.GetRadius() * kL.GetRadius();
}

bool LozengeTriangleFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity, float& fTime,
                         NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalTriangle)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiTriangleShape kTriangle(kP0, kP1, kP2);
    const NiVec3 kW = kVelocity - kTriangleVelocity;
    float s, t, r0, r1, u = 0.0f;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::TriangleToParallelogram(kTriangle, kL.GetRectangle(), s, t, r0, r1)
            : NiShapeDistance::TriangleToParallelepiped(kTriangle, Swept(kL.GetRectangle(), fStep * kW), s, t, r0,
                                                        r1, u);
    if (fDist > kL.GetRadius() * kL.GetRadius())
        return false;
    fTime = u * fStep;
    kPoint = kTriangle.PointAt(s, t) + fTime * kTriangleVelocity;
    if (bCalcNormals) {
        kNormalTriangle = kTriangle.Normal();
        kNormalLozenge = -kNormalTriangle;
    }
    return true;
}

}  // namespace NiLozengePairs
