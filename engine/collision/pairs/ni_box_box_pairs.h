#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The box row's box entries of the pair tables: separating axes for two
// boxes moving with constant velocities during a step.
namespace NiBoxBoxPairs {

bool BoxBoxTest(float fStep, const NiBoundingVolume& kBox0, const NiVec3& kVelocity0, const NiBoundingVolume& kBox1,
                const NiVec3& kVelocity1);
bool BoxBoxFind(float fStep, const NiBoundingVolume& kBox0, const NiVec3& kVelocity0, const NiBoundingVolume& kBox1,
                const NiVec3& kVelocity1, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0,
                NiVec3& kNormal1);
// Moves a contact point at the given time onto the surfaces of box X, then
// of box Y; returns whether the probe at the point still touches box Y.
bool SnapContactToBoxes(float fStep, const NiBoundingVolume& kBoxX, const NiVec3& kVelocityX,
                        const NiBoundingVolume& kBoxY, const NiVec3& kVelocityY, float fTime, NiVec3& kPoint);

}  // namespace NiBoxBoxPairs
