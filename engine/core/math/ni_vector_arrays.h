#pragma once

#include "engine/core/math/ni_vec3.h"

#include <cstddef>

// Bulk operations on arrays of vectors.

// Makes each of n vectors, uiStride bytes apart, unit length through the
// engine's square-root table; zero vectors stay zero.
void NiUnitizeVectors(NiVec3* pkVectors, unsigned int uiCount, unsigned int uiStride);

// dest[i] += s src[i]
void NiAddScaledVectors(NiVec3* pkDest, float fScale, const NiVec3* pkSrc, unsigned int uiCount);

// dest[i] = s dest[i] + (1 - s) src[i]
void NiBlendVectors(NiVec3* pkDest, float fScale, const NiVec3* pkSrc, unsigned int uiCount);
