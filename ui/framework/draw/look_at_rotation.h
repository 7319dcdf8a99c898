#pragma once

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"

// A rotation whose columns are (right, forward, -up) for an object at from
// turned towards to. Coincident points give the identity.
NiMat3x3 LookAtRotation(const NiVec3& kFrom, const NiVec3& kTo);
