#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The capsule row's lozenge entries: the capsule's segment, swept by the
// relative motion over the step, against the lozenge's rectangle.
namespace NiCapsuleLozengePairs {

bool CapsuleLozengeTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule,
                        const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge);
bool CapsuleLozengeFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule,
                        const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalCapsule, NiVec3& kNormalLozenge);

}  // namespace NiCapsuleLozengePairs
