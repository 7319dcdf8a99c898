/*
 * Declares yes-or-no tests and contact finds for a capsule against a sphere, a capsule or a
 * triangle, with velocities held constant over the step. Each find takes its test's arguments and
 * adds outputs for time, point and normals.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The capsule volume's entries of the dispatch tables.
namespace NiCapsulePairs {

// Order matters: the capsule comes first and the sphere second, as both are cast without a check.
bool CapsuleSphereTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityC,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocityS);
// Read the outputs only after a true result.
bool CapsuleSphereFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocityC,
                       const NiBoundingVolume& kSphere, const NiVec3& kVelocityS, float& fTime, NiVec3& kPoint,
                       bool bCalcNormals, NiVec3& kNormalC, NiVec3& kNormalS);
bool CapsuleCapsuleTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB);
// In relative motion A is narrowed to one sphere before the search.
bool CapsuleCapsuleFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                        const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                        bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB);
// All three vertices share one velocity.
bool CapsuleTriangleTest(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocity,
                         const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                         const NiVec3& kTriangleVelocity);
bool CapsuleTriangleFind(float fStep, const NiBoundingVolume& kCapsule, const NiVec3& kVelocity,
                         const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                         const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                         NiVec3& kNormalCapsule, NiVec3& kNormalTriangle);

}  // namespace NiCapsulePairs
