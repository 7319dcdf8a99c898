#pragma once

#include <cstdint>

#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

class NiTriShape;

// A flat grid of (a + 2) x (b + 2) vertices over the parallelogram spanned
// from p0 towards p1 and p2, texture coordinates interpolated the same way
// between t0, t1 and t2, white opaque vertex colours, normals from the
// triangles and two triangles per cell.
NiTriShape* CreateGridShape(const NiVec3& p0, const NiPoint2& t0, const NiVec3& p1, const NiPoint2& t1,
                            const NiVec3& p2, const NiPoint2& t2, int a, int b);
