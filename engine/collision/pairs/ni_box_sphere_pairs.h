/*
 * Tests a box against a sphere over one step, with or without contact details; the volumes are
 * cast unchecked, so the box has to be passed first and the sphere second.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The box row's sphere entries of the pair tables.
namespace NiBoxSpherePairs {

bool BoxSphereTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                   const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere);
bool BoxSphereFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                   const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint,
                   bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalSphere);

}  // namespace NiBoxSpherePairs
