#pragma once

#include "engine/collision/shape/ni_shape_records.h"

// Squared distances between shape records. Each solver returns the squared
// distance (never negative) and the parameters of the closest points, each
// in [0, 1].
namespace NiShapeDistance {

float PointToSegment(const NiVec3& kPoint, const NiSegmentShape& kSegment, float& fT);
float SegmentToSegment(const NiSegmentShape& kA, const NiSegmentShape& kB, float& fS, float& fT);
float PointToTriangle(const NiVec3& kPoint, const NiTriangleShape& kTriangle, float& fS, float& fT);
float SegmentToTriangle(const NiSegmentShape& kSegment, const NiTriangleShape& kTriangle, float& fR,
                        float& fS, float& fT);

}  // namespace NiShapeDistance
