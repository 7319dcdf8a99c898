/*
 * Declares the sphere's queries against another sphere and against a triangle: a Test gives a yes
 * or no, and a Find that succeeds also gives a time within the step and a contact point, and can
 * supply a normal for each shape.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The sphere volume's entries of the dispatch tables.
namespace NiSpherePairs {

bool SphereSphereTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                      const NiBoundingVolume& kB, const NiVec3& kVelocityB);
// When this returns false, the time, point and normals keep the values the caller passed in.
bool SphereSphereFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                      const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                      bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB);
bool SphereTriangleTest(float fStep, const NiBoundingVolume& kSphere, const NiVec3& kVelocity,
                        const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                        const NiVec3& kTriangleVelocity);
bool SphereTriangleFind(float fStep, const NiBoundingVolume& kSphere, const NiVec3& kVelocity,
                        const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                        const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                        NiVec3& kNormalSphere, NiVec3& kNormalTriangle);

}  // namespace NiSpherePairs
