#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"

class NiMat3x3;

// The invisible ground objects that stand in for the trunks of cluster
// trees, so that the player's step stops at them.

// A collider object at the absolute point; its id, 0 when the object table
// is full or the point lies outside every loaded zone.
int CreateTreeCollider(float fX, float fY, int16_t sRadius);
// Removes the object, logging first when it is not marked as a collider.
void RemoveTreeCollider(int iObjectId);

// Each coordinate to the 256-unit height grid: its whole part divided by 256
// (towards zero) times 256, plus 256 when the fraction of coordinate / 256
// is at least 0.6.
void SnapToHeightGrid(float& fX, float& fY);
// Where a cluster tree stands in the scene: the fixture's scene point plus
// the turned, scaled offset, put on the height grid in absolute coordinates
// (z 0).
NiVec3 SnappedClusterPoint(const NiVec3& kFixture, const NiMat3x3& kTurn, const NiVec3& kOffset, float fScale);
