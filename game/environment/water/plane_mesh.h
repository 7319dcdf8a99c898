#pragma once

#include <cstdint>

#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

class NiTriShape;

// "Plane NiTriShape": a grid of (c + 2) x (r + 2) vertices over the
// parallelogram spanned from p0 towards p1 (columns) and p2 (rows), texture
// coordinates interpolated the same way between t0, t1 and t2, white opaque
// vertex colours, unit normals summed from the triangles and two triangles
// per cell. Null when the counts do not fit 16-bit indices.
NiTriShape* CreatePlaneMesh(const NiVec3& p0, const NiPoint2& t0, const NiVec3& p1, const NiPoint2& t1,
                            const NiVec3& p2, const NiPoint2& t2, int c, int r);
