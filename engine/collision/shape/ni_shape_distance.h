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
float PointToParallelogram(const NiVec3& kPoint, const NiParallelogramShape& kRect, float& fS, float& fT);
float SegmentToParallelogram(const NiSegmentShape& kSegment, const NiParallelogramShape& kRect, float& fSegmentT,
                             float& fS, float& fT);
float ParallelogramToParallelogram(const NiParallelogramShape& kA, const NiParallelogramShape& kB, float& fA0,
                                   float& fA1, float& fB0, float& fB1);
float TriangleToParallelogram(const NiTriangleShape& kTriangle, const NiParallelogramShape& kRect, float& fS,
                              float& fT, float& fR0, float& fR1);

float PointToParallelepiped(const NiVec3& kPoint, const NiParallelepipedShape& kBox, float& fS, float& fT,
                            float& fU);
float SegmentToParallelepiped(const NiSegmentShape& kSegment, const NiParallelepipedShape& kBox, float& fSegmentT,
                              float& fS, float& fT, float& fU);
float ParallelogramToParallelepiped(const NiParallelogramShape& kRect, const NiParallelepipedShape& kBox, float& fR0,
                                   float& fR1, float& fS, float& fT, float& fU);
float TriangleToParallelepiped(const NiTriangleShape& kTriangle, const NiParallelepipedShape& kBox, float& fS,
                               float& fT, float& fU0, float& fU1, float& fU2);
// One pass of the solid pair: the faces of the first solid against the whole
// second, improving on the bound; parameters change only where it improves.
float FacesToParallelepiped(const NiParallelepipedShape& kFaces, const NiParallelepipedShape& kSolid, float fBound,
                            float& fA0, float& fA1, float& fA2, float& fB0, float& fB1, float& fB2);
float ParallelepipedToParallelepiped(const NiParallelepipedShape& kA, const NiParallelepipedShape& kB, float& fA0,
                                     float& fA1, float& fA2, float& fB0, float& fB1, float& fB2);

}  // namespace NiShapeDistance
