/*
 * Tests a box against a capsule over one step, with or without contact details; the volumes are
 * cast unchecked, so the box has to be passed first and the capsule second.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The box row's capsule entries of the pair tables.
namespace NiBoxCapsulePairs {

bool BoxCapsuleTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule);
bool BoxCapsuleFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule, float& fTime, NiVec3& kPoint,
                    bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalCapsule);

}  // namespace NiBoxCapsulePairs
