/*
 * Decides whether a lozenge, a rectangle thickened by a radius, meets a sphere, another lozenge or
 * a triangle during a step. A public function casts its volumes, forms the relative velocity and
 * asks one of three distance helpers for the squared distance between the cores, which it compares
 * with a squared radius or sum of radii. A Test and its Find share helper and threshold, so they
 * agree on the answer; the Find then turns the helper's parameters into a time, a point and
 * normals. No state is kept between calls.
 */
#include "engine/collision/pairs/ni_lozenge_pairs.h"

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Swept;

namespace {

// The cast is not checked at run time, so the caller must pass a volume that really is a
// NiLozengeBV.
const NiLozengeBV& AsLozenge(const NiBoundingVolume& kVolume) { return static_cast<const NiLozengeBV&>(kVolume); }

const NiSphere& AsSphere(const NiBoundingVolume& kVolume)
{
    return static_cast<const NiSphereBV&>(kVolume).GetSphere();
}

// Squares the sum, not each radius: radii 1 and 2 give 9, which compares with a squared distance
// without taking a root.
float SumSquared(float fA, float fB) { return (fA + fB) * (fA + fB); }

// The midpoint of two closest points, with the first volume's normal towards
// the second and the second's opposite.
void MeetBetween(const NiVec3& kFirst, const NiVec3& kSecond, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalFirst,
                 NiVec3& kNormalSecond)
{
    // Both points must already be moved to the contact time, since they are averaged and
    // subtracted as they stand.
    kPoint = 0.5f * (kFirst + kSecond);
    if (bCalcNormals) {
        kNormalFirst = kSecond - kFirst;
        kNormalFirst.Unitize();
        kNormalSecond = -kNormalFirst;
    }
}

// The squared distance from the lozenge's rectangle to the sphere's centre,
// or to the centre's path over the step when they move apart; u runs along
// the path (zero at rest), (s, t) over the rectangle.
float SphereDistance(float fStep, const NiLozengeBV& kL, const NiSphere& kS, const NiVec3& kW, float& u, float& s,
                     float& t)
{
    u = 0.0f;
    // The lozenge is held still, so kW must be the sphere's velocity minus the lozenge's. At rest
    // the path would be a segment of zero length, so the point query replaces it and u keeps its
    // zero.
    return kW == NiVec3::ZERO
               ? NiShapeDistance::PointToParallelogram(kS.m_kCenter, kL.GetRectangle(), s, t)
               : NiShapeDistance::SegmentToParallelogram({kS.m_kCenter, fStep * kW}, kL.GetRectangle(), u, s, t);
}

// The squared distance between the rectangles, the second swept over the
// step when they move apart; u runs along the sweep (zero at rest).
float LozengesDistance(float fStep, const NiLozengeBV& kLA, const NiLozengeBV& kLB, const NiVec3& kW, float& a0,
                       float& a1, float& b0, float& b1, float& u)
{
    u = 0.0f;
    // Here the first rectangle stands still and kW is the second's velocity minus the first's; the
    // sweep adds fStep * kW as the third edge of a parallelepiped.
    return kW == NiVec3::ZERO
               ? NiShapeDistance::ParallelogramToParallelogram(kLA.GetRectangle(), kLB.GetRectangle(), a0, a1, b0, b1)
               : NiShapeDistance::ParallelogramToParallelepiped(
                     kLA.GetRectangle(), Swept(kLB.GetRectangle(), fStep * kW), a0, a1, b0, b1, u);
}

// The squared distance from the triangle to the rectangle, swept over the
// step when they move apart; u runs along the sweep (zero at rest).
float TriangleDistance(float fStep, const NiLozengeBV& kL, const NiTriangleShape& kTriangle, const NiVec3& kW, float& s,
                       float& t, float& r0, float& r1, float& u)
{
    u = 0.0f;
    // The triangle is the one held still, so kW is the lozenge's velocity minus the triangle's.
    return kW == NiVec3::ZERO
               ? NiShapeDistance::TriangleToParallelogram(kTriangle, kL.GetRectangle(), s, t, r0, r1)
               : NiShapeDistance::TriangleToParallelepiped(kTriangle, Swept(kL.GetRectangle(), fStep * kW), s, t, r0,
                                                           r1, u);
}

}  // namespace

namespace NiLozengePairs {

bool LozengeSphereTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiSphere& kS = AsSphere(kSphere);
    float u, s, t;
    return SphereDistance(fStep, kL, kS, kVelocitySphere - kVelocityLozenge, u, s, t) <=
           SumSquared(kL.GetRadius(), kS.m_fRadius);
}

bool LozengeSphereFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint,
                       bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalSphere)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiSphere& kS = AsSphere(kSphere);
    float u, s, t;
    if (SphereDistance(fStep, kL, kS, kVelocitySphere - kVelocityLozenge, u, s, t) >
        SumSquared(kL.GetRadius(), kS.m_fRadius))
        return false;
    // u is the fraction of the step at which the distance query puts the closest approach: with
    // fStep 0.5 and u 0.4 the time is 0.2.
    fTime = u * fStep;
    // The parameters were found with the lozenge at rest, so each point is carried forward by its
    // own full velocity to its place at fTime.
    MeetBetween(kL.GetRectangle().PointAt(s, t) + fTime * kVelocityLozenge, kS.m_kCenter + fTime * kVelocitySphere,
                kPoint, bCalcNormals, kNormalLozenge, kNormalSphere);
    return true;
}

bool LozengeLozengeTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    const NiLozengeBV& kLA = AsLozenge(kA);
    const NiLozengeBV& kLB = AsLozenge(kB);
    float a0, a1, b0, b1, u;
    return LozengesDistance(fStep, kLA, kLB, kVelocityB - kVelocityA, a0, a1, b0, b1, u) <=
           SumSquared(kLA.GetRadius(), kLB.GetRadius());
}

bool LozengeLozengeFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    const NiLozengeBV& kLA = AsLozenge(kA);
    const NiLozengeBV& kLB = AsLozenge(kB);
    float a0, a1, b0, b1, u;
    if (LozengesDistance(fStep, kLA, kLB, kVelocityB - kVelocityA, a0, a1, b0, b1, u) >
        SumSquared(kLA.GetRadius(), kLB.GetRadius()))
        return false;
    fTime = u * fStep;
    // (a0, a1) address the rectangle of kA and (b0, b1) that of kB, both unswept, so the motion up
    // to fTime is added here.
    MeetBetween(kLA.GetRectangle().PointAt(a0, a1) + fTime * kVelocityA,
                kLB.GetRectangle().PointAt(b0, b1) + fTime * kVelocityB, kPoint, bCalcNormals, kNormalA, kNormalB);
    return true;
}

bool LozengeTriangleTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    float s, t, r0, r1, u;
    // The triangle has no thickness, so the lozenge's radius alone sets the threshold.
    return TriangleDistance(fStep, kL, NiTriangleShape(kP0, kP1, kP2), kVelocity - kTriangleVelocity, s, t, r0, r1,
                            u) <= kL.GetRadius() * kL.GetRadius();
}

bool LozengeTriangleFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity, float& fTime,
                         NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalTriangle)
{
    const NiLozengeBV& kL = AsLozenge(kLozenge);
    const NiTriangleShape kTriangle(kP0, kP1, kP2);
    float s, t, r0, r1, u;
    if (TriangleDistance(fStep, kL, kTriangle, kVelocity - kTriangleVelocity, s, t, r0, r1, u) >
        kL.GetRadius() * kL.GetRadius())
        return false;
    fTime = u * fStep;
    kPoint = kTriangle.PointAt(s, t) + fTime * kTriangleVelocity;
    if (bCalcNormals) {
        // The normals come from the triangle's face alone, unlike those of MeetBetween, so they do
        // not vary with the closest points found.
        kNormalTriangle = kTriangle.Normal();
        kNormalLozenge = -kNormalTriangle;
    }
    return true;
}

}  // namespace NiLozengePairs
