/*
 * Tells whether a capsule and a lozenge come within reach of each other during a step, treating
 * them as a segment and a rectangle grown by their radii. The lozenge is held still while the
 * segment is swept along the relative velocity into a parallelogram, so a single distance covers
 * the whole step. The test ends at that distance, and the find goes on to turn the parameters of
 * the closest pair into time, point and normals.
 */
#include "engine/collision/pairs/ni_capsule_lozenge_pairs.h"

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"

namespace {

float ReachSquared(const NiCapsuleBV& kC, const NiLozengeBV& kL)
{
    // The distances compared with this are squared, so the sum is squared too: radii 1 and 2 give
    // 9.
    const float fReach = kC.GetRadius() + kL.GetRadius();
    return fReach * fReach;
}

}  // namespace

namespace NiCapsuleLozengePairs {

bool CapsuleLozengeTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule,
                        const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge)
{
    const auto& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const auto& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const NiVec3 kW = kVelocityCapsule - kVelocityLozenge;
    float a0, a1, b0, b1;
    // Without relative motion the sweep would have an edge of zero length, so the bare segment is
    // measured instead.
    const float fDist = kW == NiVec3::ZERO
                            ? NiShapeDistance::SegmentToParallelogram(kSegment, kL.GetRectangle(), a0, b0, b1)
                            : NiShapeDistance::ParallelogramToParallelogram(
                                  {kSegment.m_kOrigin, kSegment.m_kDirection, fStep * kW}, kL.GetRectangle(), a0, a1,
                                  b0, b1);
    return fDist <= ReachSquared(kC, kL);
}

bool CapsuleLozengeFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule,
                        const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalCapsule, NiVec3& kNormalLozenge)
{
    const auto& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const auto& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const NiParallelogramShape& kRect = kL.GetRectangle();
    const NiVec3 kW = kVelocityCapsule - kVelocityLozenge;
    // The branch without motion does not set a1, so its zero makes the contact time zero.
    float a0, a1 = 0.0f, b0, b1;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::SegmentToParallelogram(kSegment, kRect, a0, b0, b1)
            : NiShapeDistance::ParallelogramToParallelogram({kSegment.m_kOrigin, kSegment.m_kDirection, fStep * kW},
                                                            kRect, a0, a1, b0, b1);
    if (fDist > ReachSquared(kC, kL))
        return false;
    // The fraction of the sweep at the closest pair, scaled to the step: 0.25 of a step of 0.2
    // gives 0.05.
    fTime = a1 * fStep;
    const NiVec3 kOnCapsule = kSegment.PointAt(a0) + fTime * kVelocityCapsule;
    const NiVec3 kOnLozenge = kRect.PointAt(b0, b1) + fTime * kVelocityLozenge;
    kPoint = 0.5f * (kOnCapsule + kOnLozenge);
    if (bCalcNormals) {
        kNormalCapsule = kOnLozenge - kOnCapsule;
        kNormalCapsule.Unitize();
        kNormalLozenge = -kNormalCapsule;
    }
    return true;
}

}  // namespace NiCapsuleLozengePairs
