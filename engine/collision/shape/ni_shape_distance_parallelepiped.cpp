/*
 * Finds the squared distance from a point or a segment to a solid, along with the parameters of
 * the closest points. Both solvers ask Inside first, because the face search measures the surface
 * alone and would give an inner point a positive distance. After that NearestFace hands faces to
 * the matching parallelogram solver, and the kept one is stored as three solid parameters.
 */
#include <initializer_list>

#include "engine/collision/shape/ni_parallelepiped_faces.h"
#include "engine/collision/shape/ni_shape_distance.h"

// The solid against a point or a segment: zero inside, else the nearest of
// the six faces, visited in a fixed order.

using NiParallelepipedFaces::Inside;
using NiParallelepipedFaces::NearestFace;

namespace NiShapeDistance {

float PointToParallelepiped(const NiVec3& kPoint, const NiParallelepipedShape& kBox, float& fS, float& fT, float& fU)
{
    const auto kKeepSolid = [&](const float (&afSolid)[3]) {
        fS = afSolid[0];
        fT = afSolid[1];
        fU = afSolid[2];
    };
    float afInside[3];
    if (Inside(kPoint, kBox, afInside)) {
        kKeepSolid(afInside);
        return 0.0f;
    }
    return NearestFace(
        kBox, -1.0f,
        [&kPoint](const NiParallelogramShape& kFace, float& a, float& b) {
            return PointToParallelogram(kPoint, kFace, a, b);
        },
        kKeepSolid);
}

float SegmentToParallelepiped(const NiSegmentShape& kSegment, const NiParallelepipedShape& kBox, float& fSegmentT,
                              float& fS, float& fT, float& fU)
{
    const auto kKeepSolid = [&](const float (&afSolid)[3]) {
        fS = afSolid[0];
        fT = afSolid[1];
        fU = afSolid[2];
    };
    float afInside[3];
    // Testing the ends is enough: a segment that enters the solid with both ends outside must
    // cross a face, where the distance is zero. With both ends inside, end 0 wins.
    for (float fEnd : {0.0f, 1.0f}) {
        if (Inside(kSegment.PointAt(fEnd), kBox, afInside)) {
            fSegmentT = fEnd;
            kKeepSolid(afInside);
            return 0.0f;
        }
    }
    // Rewritten for each face measured, so it is copied out only when that face is kept.
    float r;
    return NearestFace(
        kBox, -1.0f,
        [&](const NiParallelogramShape& kFace, float& a, float& b) {
            return SegmentToParallelogram(kSegment, kFace, r, a, b);
        },
        [&](const float (&afSolid)[3]) {
            fSegmentT = r;
            kKeepSolid(afSolid);
        });
}

}  // namespace NiShapeDistance
