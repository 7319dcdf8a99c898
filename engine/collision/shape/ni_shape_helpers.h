#pragma once

#include "engine/collision/shape/ni_shape_records.h"
#include "engine/core/math/ni_vec3.h"

// Small value helpers the pair tests and the tree boxes share.
namespace NiShapeHelpers {

// The collision code's one small tolerance: a determinant, squared speed or
// gap this small counts as parallel, degenerate, slow or met.
constexpr float kTolerance = 0.00001f;

// A unit copy of the vector.
inline NiVec3 Unit(NiVec3 kVector)
{
    kVector.Unitize();
    return kVector;
}

inline float Sign(float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

// The solid a rectangle sweeps moving by the displacement.
inline NiParallelepipedShape Swept(const NiParallelogramShape& kRect, const NiVec3& kDisplacement)
{
    return {kRect.m_kOrigin, kRect.m_kEdge0, kRect.m_kEdge1, kDisplacement};
}

}  // namespace NiShapeHelpers
