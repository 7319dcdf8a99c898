#include <initializer_list>

#include "engine/collision/shape/ni_parallelepiped_faces.h"
#include "engine/collision/shape/ni_shape_distance.h"

// The solid against a point or a segment: zero inside, else the nearest of
// the six faces, visited in a fixed order.

using NiParallelepipedFaces::Face;
using NiParallelepipedFaces::Faces;
using NiParallelepipedFaces::Inside;
using NiParallelepipedFaces::SolidParameters;

namespace NiShapeDistance {

float PointToParallelepiped(const NiVec3& kPoint, const NiParallelepipedShape& kBox, float& fS, float& fT, float& fU)
{
    float afSolid[3];
    if (Inside(kPoint, kBox, afSolid)) {
        fS = afSolid[0];
        fT = afSolid[1];
        fU = afSolid[2];
        return 0.0f;
    }
    Face akFaces[6];
    Faces(kBox, akFaces);
    float fBest = -1.0f;
    for (const Face& kFace : akFaces) {
        float a, b;
        const float fDist = PointToParallelogram(kPoint, kFace.m_kRect, a, b);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            SolidParameters(kFace, a, b, afSolid);
            fS = afSolid[0];
            fT = afSolid[1];
            fU = afSolid[2];
        }
    }
    return fBest;
}

float SegmentToParallelepiped(const NiSegmentShape& kSegment, const NiParallelepipedShape& kBox, float& fSegmentT,
                              float& fS, float& fT, float& fU)
{
    float afSolid[3];
    for (float fEnd : {0.0f, 1.0f}) {
        if (Inside(kSegment.PointAt(fEnd), kBox, afSolid)) {
            fSegmentT = fEnd;
            fS = afSolid[0];
            fT = afSolid[1];
            fU = afSolid[2];
            return 0.0f;
        }
    }
    Face akFaces[6];
    Faces(kBox, akFaces);
    float fBest = -1.0f;
    for (const Face& kFace : akFaces) {
        float r, a, b;
        const float fDist = SegmentToParallelogram(kSegment, kFace.m_kRect, r, a, b);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fSegmentT = r;
            SolidParameters(kFace, a, b, afSolid);
            fS = afSolid[0];
            fT = afSolid[1];
            fU = afSolid[2];
        }
    }
    return fBest;
}

}  // namespace NiShapeDistance
