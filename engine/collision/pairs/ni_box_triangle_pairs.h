#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The box volume's entries of the triangle tables: separating axes of a box
// and a triangle, compared at the start and the end of the step.
namespace NiBoxTrianglePairs {

bool BoxTriangleTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox, const NiVec3& kP0,
                     const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kVelocityTriangle);
bool BoxTriangleFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox, const NiVec3& kP0,
                     const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kVelocityTriangle, float& fTime,
                     NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalTriangle);

}  // namespace NiBoxTrianglePairs
