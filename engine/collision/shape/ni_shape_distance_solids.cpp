#include "engine/collision/shape/ni_parallelepiped_faces.h"
#include "engine/collision/shape/ni_shape_distance.h"

// A parallelogram, a triangle or a second solid against a solid: the nearest
// of the six faces, zero as soon as a face touches, and zero when the
// nearest point lies inside the solid.

using NiParallelepipedFaces::Face;
using NiParallelepipedFaces::Faces;
using NiParallelepipedFaces::Inside;
using NiParallelepipedFaces::SolidParameters;

namespace {

// Measures each face with the flat shape's solver; the flat shape's two
// parameters go to afFlat, the solid's three to afSolid. Returns the best
// distance below the bound, or the bound when no face improves on it.
template <class Measure>
float NearestFace(const NiParallelepipedShape& kBox, float fBound, Measure&& kMeasure, float (&afFlat)[2],
                  float (&afSolid)[3])
{
    Face akFaces[6];
    Faces(kBox, akFaces);
    for (const Face& kFace : akFaces) {
        float afF[2], a, b;
        const float fDist = kMeasure(kFace.m_kRect, afF[0], afF[1], a, b);
        if (fDist < fBound) {
            fBound = fDist;
            afFlat[0] = afF[0];
            afFlat[1] = afF[1];
            SolidParameters(kFace, a, b, afSolid);
            if (fBound == 0.0f)
                return 0.0f;
        }
    }
    return fBound;
}

constexpr float kLargest = 3.4028235e38f;

}  // namespace

namespace NiShapeDistance {

float ParallelogramToParallelepiped(const NiParallelogramShape& kRect, const NiParallelepipedShape& kBox, float& fR0,
                                   float& fR1, float& fS, float& fT, float& fU)
{
    float afFlat[2] = {0.0f, 0.0f}, afSolid[3] = {0.0f, 0.0f, 0.0f};
    float fBest = NearestFace(
        kBox, kLargest,
        [&kRect](const NiParallelogramShape& kFace, float& fA0, float& fA1, float& fB0, float& fB1) {
            return ParallelogramToParallelogram(kRect, kFace, fA0, fA1, fB0, fB1);
        },
        afFlat, afSolid);
    float afInside[3];
    if (fBest > 0.0f && Inside(kRect.PointAt(afFlat[0], afFlat[1]), kBox, afInside)) {
        fBest = 0.0f;
        afSolid[0] = afInside[0];
        afSolid[1] = afInside[1];
        afSolid[2] = afInside[2];
    }
    fR0 = afFlat[0];
    fR1 = afFlat[1];
    fS = afSolid[0];
    fT = afSolid[1];
    fU = afSolid[2];
    return fBest;
}

float TriangleToParallelepiped(const NiTriangleShape& kTriangle, const NiParallelepipedShape& kBox, float& fS,
                               float& fT, float& fU0, float& fU1, float& fU2)
{
    float afFlat[2] = {0.0f, 0.0f}, afSolid[3] = {0.0f, 0.0f, 0.0f};
    float fBest = NearestFace(
        kBox, kLargest,
        [&kTriangle](const NiParallelogramShape& kFace, float& fA0, float& fA1, float& fB0, float& fB1) {
            return TriangleToParallelogram(kTriangle, kFace, fA0, fA1, fB0, fB1);
        },
        afFlat, afSolid);
    float afInside[3];
    if (fBest > 0.0f && Inside(kTriangle.PointAt(afFlat[0], afFlat[1]), kBox, afInside)) {
        fBest = 0.0f;
        afSolid[0] = afInside[0];
        afSolid[1] = afInside[1];
        afSolid[2] = afInside[2];
    }
    fS = afFlat[0];
    fT = afFlat[1];
    fU0 = afSolid[0];
    fU1 = afSolid[1];
    fU2 = afSolid[2];
    return fBest;
}

float FacesToParallelepiped(const NiParallelepipedShape& kFaces, const NiParallelepipedShape& kSolid, float fBound,
                            float& fA0, float& fA1, float& fA2, float& fB0, float& fB1, float& fB2)
{
    Face akFaces[6];
    Faces(kFaces, akFaces);
    for (const Face& kFace : akFaces) {
        float r0, r1, s, t, u;
        const float fDist = ParallelogramToParallelepiped(kFace.m_kRect, kSolid, r0, r1, s, t, u);
        if (fDist < fBound) {
            fBound = fDist;
            float afOwn[3];
            SolidParameters(kFace, r0, r1, afOwn);
            fA0 = afOwn[0];
            fA1 = afOwn[1];
            fA2 = afOwn[2];
            fB0 = s;
            fB1 = t;
            fB2 = u;
            if (fBound == 0.0f)
                return 0.0f;
        }
    }
    float afInside[3];
    if (Inside(kFaces.PointAt(fA0, fA1, fA2), kSolid, afInside)) {
        fB0 = afInside[0];
        fB1 = afInside[1];
        fB2 = afInside[2];
        return 0.0f;
    }
    return fBound;
}

float ParallelepipedToParallelepiped(const NiParallelepipedShape& kA, const NiParallelepipedShape& kB, float& fA0,
                                     float& fA1, float& fA2, float& fB0, float& fB1, float& fB2)
{
    fA0 = fA1 = fA2 = fB0 = fB1 = fB2 = 0.0f;
    const float fFirst = FacesToParallelepiped(kA, kB, kLargest, fA0, fA1, fA2, fB0, fB1, fB2);
    if (fFirst <= 0.0f)
        return fFirst;
    return FacesToParallelepiped(kB, kA, fFirst, fB0, fB1, fB2, fA0, fA1, fA2);
}

}  // namespace NiShapeDistance
