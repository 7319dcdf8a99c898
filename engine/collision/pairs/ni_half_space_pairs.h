/*
 * Declares the queries of a half-space against a sphere, a box, a capsule, another half-space and
 * a triangle over one step. Each pairing has a Test, which answers with a bool alone, and a Find,
 * which takes the same inputs in the same order and adds non-const references for a time, a point
 * and two normals. A velocity directly follows the volume or vertices it belongs to, so swapping
 * two arguments of the same type still compiles but changes the question asked.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The half-space volume's entries of the dispatch tables; the half-space
// always comes first.
namespace NiHalfSpacePairs {

bool HalfSpaceSphereTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                         const NiBoundingVolume& kSphere, const NiVec3& kVelocity);
bool HalfSpaceSphereFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                         const NiBoundingVolume& kSphere, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                         bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal);
bool HalfSpaceBoxTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                      const NiBoundingVolume& kBox, const NiVec3& kVelocity);
bool HalfSpaceBoxFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                      const NiBoundingVolume& kBox, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                      bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal);
bool HalfSpaceCapsuleTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kCapsule, const NiVec3& kVelocity);
bool HalfSpaceCapsuleFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                          const NiBoundingVolume& kCapsule, const NiVec3& kVelocity, float& fTime, NiVec3& kPoint,
                          bool bCalcNormals, NiVec3& kNormalH, NiVec3& kNormal);
// Both arguments are half-spaces of the same static type, so only the order ties kVelocityA to kA
// and kVelocityB to kB.
bool HalfSpaceHalfSpaceTest(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                            const NiBoundingVolume& kB, const NiVec3& kVelocityB);
bool HalfSpaceHalfSpaceFind(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                            const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime, NiVec3& kPoint,
                            bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB);
// The triangle comes as three loose vertices with one shared velocity, not as a NiBoundingVolume,
// so this signature cannot share a function-pointer type with the volume pairs above.
bool HalfSpaceTriangleTest(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                           const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                           const NiVec3& kTriangleVelocity);
bool HalfSpaceTriangleFind(float fStep, const NiBoundingVolume& kHalfSpace, const NiVec3& kVelocityH,
                           const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                           const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                           NiVec3& kNormalH, NiVec3& kNormalTriangle);

}  // namespace NiHalfSpacePairs
