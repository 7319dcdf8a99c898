#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_xform.h"

// Bulk transforms of vector arrays by a scene object's transform, reached
// through routines chosen once at engine start. Input and output must be
// different arrays.
using NiPointTransformRoutine = void (*)(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform);

// out[i] = s (R in[i]) + t.
void TransformPoints(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform);
// out[i] = R in[i]; translation and scale are ignored.
void RotateVectors(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform);

// The processor kind found at selection: 0 without the identification
// instruction, 1 to 6 by its features.
int NiGetProcessorKind();
