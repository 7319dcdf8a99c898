/*
 * Collides a moving box with a moving lozenge through a single distance query instead of a root
 * search. The lozenge's rectangle is swept by the relative motion into a solid, and its squared
 * distance to the resting box is compared with the squared radius. The find reads the time and
 * both nearest points from the parameters of that same query.
 */
#include "engine/collision/pairs/ni_box_lozenge_pairs.h"

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"

using NiShapeHelpers::Swept;

namespace NiBoxLozengePairs {

bool BoxLozengeTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge)
{
    const NiParallelepipedShape kSolid = static_cast<const NiBoxBV&>(kBox).GetBox().ToParallelepiped();
    const NiLozengeBV& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const NiVec3 kW = kVelocityLozenge - kVelocityBox;
    float a0, a1, a2, b0, b1, b2;
    // Without relative motion the sweep would be flat, so the plain rectangle is measured instead.
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::ParallelogramToParallelepiped(kL.GetRectangle(), kSolid, a0, a1, b0, b1, b2)
            : NiShapeDistance::ParallelepipedToParallelepiped(Swept(kL.GetRectangle(), fStep * kW), kSolid, a0, a1,
                                                              a2, b0, b1, b2);
    return fDist <= kL.GetRadius() * kL.GetRadius();
}

bool BoxLozengeFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge, float& fTime, NiVec3& kPoint,
                    bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalLozenge)
{
    const NiParallelepipedShape kSolid = static_cast<const NiBoxBV&>(kBox).GetBox().ToParallelepiped();
    const NiLozengeBV& kL = static_cast<const NiLozengeBV&>(kLozenge);
    const NiParallelogramShape& kRect = kL.GetRectangle();
    const NiVec3 kW = kVelocityLozenge - kVelocityBox;
    // The query without motion doesn't set v, so its zero start value makes the contact time 0.
    float s, t, v = 0.0f, a, b, c;
    const float fDist =
        kW == NiVec3::ZERO
            ? NiShapeDistance::ParallelogramToParallelepiped(kRect, kSolid, s, t, a, b, c)
            : NiShapeDistance::ParallelepipedToParallelepiped(Swept(kRect, fStep * kW), kSolid, s, t, v, a, b, c);
    if (fDist > kL.GetRadius() * kL.GetRadius())
        return false;
    // v is the fraction of the sweep at which the nearest pair lies: a step of 0.5 with v = 0.4
    // gives time 0.2.
    fTime = fStep * v;
    // The query ran with the box at rest, so each point is now moved by its own body's velocity to
    // reach world space at fTime.
    const NiVec3 kOnBox = kSolid.PointAt(a, b, c) + fTime * kVelocityBox;
    const NiVec3 kOnLozenge = kRect.PointAt(s, t) + fTime * kVelocityLozenge;
    kPoint = 0.5f * (kOnBox + kOnLozenge);
    if (bCalcNormals) {
        kNormalBox = kOnLozenge - kOnBox;
        kNormalBox.Unitize();
        kNormalLozenge = -kNormalBox;
    }
    return true;
}

}  // namespace NiBoxLozengePairs
