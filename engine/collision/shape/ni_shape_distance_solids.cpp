/*
 * Measures a parallelogram, a triangle or another solid against a solid and gives the squared
 * distance with the parameters of both closest points. The two flat shapes share one template and
 * differ only in the face solver passed to it. The solid pair builds on this: it breaks one solid
 * into faces, runs them through the parallelogram case, then swaps the roles with the first result
 * as the bound to beat.
 */
#include "engine/collision/shape/ni_parallelepiped_faces.h"
#include "engine/collision/shape/ni_shape_distance.h"

// A parallelogram, a triangle or a second solid against a solid: the nearest
// of the six faces, zero as soon as a face touches, and zero when the
// nearest point lies inside the solid.

using NiParallelepipedFaces::Face;
using NiParallelepipedFaces::Faces;
using NiParallelepipedFaces::Inside;
using NiParallelepipedFaces::NearestFace;
using NiParallelepipedFaces::SolidParameters;

namespace {

constexpr float kLargest = 3.4028235e38f;

// A flat shape (parallelogram or triangle) against the solid, each face
// measured by the flat shape's solver against a parallelogram: the flat
// shape's two parameters, then the solid's three.
template <auto FlatToFace, class Flat>
float FlatToParallelepiped(const Flat& kFlat, const NiParallelepipedShape& kBox, float& fF0, float& fF1, float& fS0,
                           float& fS1, float& fS2)
{
    float afFlat[2] = {0.0f, 0.0f}, afSolid[3] = {0.0f, 0.0f, 0.0f};
    float afF[2];
    float fBest = NearestFace(
        kBox, kLargest,
        [&](const NiParallelogramShape& kFace, float& a, float& b) {
            return FlatToFace(kFlat, kFace, afF[0], afF[1], a, b);
        },
        [&](const float (&afFace)[3]) {
            afFlat[0] = afF[0];
            afFlat[1] = afF[1];
            afSolid[0] = afFace[0];
            afSolid[1] = afFace[1];
            afSolid[2] = afFace[2];
        });
    float afInside[3];
    // A flat shape that touches no face lies wholly inside or wholly outside, so one of its points
    // settles which. Inside, the closest point of the solid is that same point, hence new solid
    // parameters and unchanged flat ones.
    if (fBest > 0.0f && Inside(kFlat.PointAt(afFlat[0], afFlat[1]), kBox, afInside)) {
        fBest = 0.0f;
        afSolid[0] = afInside[0];
        afSolid[1] = afInside[1];
        afSolid[2] = afInside[2];
    }
    fF0 = afFlat[0];
    fF1 = afFlat[1];
    fS0 = afSolid[0];
    fS1 = afSolid[1];
    fS2 = afSolid[2];
    return fBest;
}

}  // namespace

namespace NiShapeDistance {

float ParallelogramToParallelepiped(const NiParallelogramShape& kRect, const NiParallelepipedShape& kBox, float& fR0,
                                   float& fR1, float& fS, float& fT, float& fU)
{
    return FlatToParallelepiped<ParallelogramToParallelogram>(kRect, kBox, fR0, fR1, fS, fT, fU);
}

float TriangleToParallelepiped(const NiTriangleShape& kTriangle, const NiParallelepipedShape& kBox, float& fS,
                               float& fT, float& fU0, float& fU1, float& fU2)
{
    return FlatToParallelepiped<TriangleToParallelogram>(kTriangle, kBox, fS, fT, fU0, fU1, fU2);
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
            // r0 and r1 run over the face alone and have to be turned into the three parameters of
            // the solid that owns it.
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
    // When no face beat the bound, this tests the point the caller passed in, so the A parameters
    // must hold values on entry.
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
    // The swap catches kB lying wholly within kA, where kA's faces keep a positive distance from
    // kB. A cube of side 2 centred in one of side 4 gives 1 in the first pass and 0 in this one.
    // The parameter groups swap along with the solids, so each result still lands with its owner.
    return FacesToParallelepiped(kB, kA, fFirst, fB0, fB1, fB2, fA0, fA1, fA2);
}

}  // namespace NiShapeDistance
