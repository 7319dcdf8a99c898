#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The half-space row's lozenge entries: the rectangle's corners against the
// plane, reaching down by the radius.
namespace NiHalfSpaceLozengePairs {

bool HalfSpaceLozengeTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kLozenge, const NiVec3& kVelocity);
bool HalfSpaceLozengeFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                          bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal);

}  // namespace NiHalfSpaceLozengePairs
