#pragma once

#include <cstdint>

#include "engine/core/math/ni_sphere.h"

// The smallest sphere that holds every point (radius 0 around the origin for
// none).
NiSphere SmallestSphereAround(const NiVec3* pkPoints, uint32_t uiCount);
