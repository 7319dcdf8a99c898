#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The box row's lozenge entries of the pair tables: the box against the
// lozenge's rectangle swept by the relative motion over the step.
namespace NiBoxLozengePairs {

bool BoxLozengeTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge);
bool BoxLozengeFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge, float& fTime, NiVec3& kPoint,
                    bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalLozenge);

}  // namespace NiBoxLozengePairs
