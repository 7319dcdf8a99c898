#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The lozenge row's sphere and lozenge entries and the lozenge's triangle
// entry: the distance between the cores, one of them swept by the relative
// motion over the step, against the sum of the radii.
namespace NiLozengePairs {

bool LozengeSphereTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere);
bool LozengeSphereFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocityLozenge,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocitySphere, float& fTime, NiVec3& kPoint,
                       bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalSphere);
bool LozengeLozengeTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB);
bool LozengeLozengeFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB);
bool LozengeTriangleTest(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity);
bool LozengeTriangleFind(float fStep, const NiBoundingVolume& kLozenge, const NiVec3& kVelocity, const NiVec3& kP0,
                         const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity, float& fTime,
                         NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalLozenge, NiVec3& kNormalTriangle);

}  // namespace NiLozengePairs
