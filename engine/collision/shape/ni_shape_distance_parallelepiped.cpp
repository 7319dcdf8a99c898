#include <cmath>
#include <initializer_list>

#include "engine/collision/shape/ni_shape_distance.h"

// The solid against a point or a segment: zero inside, else the nearest of
// the six faces, visited in a fixed order.

namespace {

struct Face {
    NiParallelogramShape m_kRect;
    // The solid's (s, t, u) of face parameters (a, b): fixed axis and value,
    // and which solid parameters a and b stand for.
    int m_iFixed;
    float m_fFixedValue;
    int m_iA, m_iB;
};

void Faces(const NiParallelepipedShape& kBox, Face (&akFaces)[6])
{
    const NiVec3 akEdge[3] = {kBox.m_kEdge0, kBox.m_kEdge1, kBox.m_kEdge2};
    const NiVec3 kFar = kBox.m_kOrigin + akEdge[0] + akEdge[1] + akEdge[2];
    int iFace = 0;
    for (int iFixed = 0; iFixed < 3; ++iFixed) {
        const int a = (iFixed + 1) % 3, b = (iFixed + 2) % 3;
        akFaces[iFace++] = {{kBox.m_kOrigin, akEdge[a], akEdge[b]}, iFixed, 0.0f, a, b};
        akFaces[iFace++] = {{kFar, -akEdge[a], -akEdge[b]}, iFixed, 1.0f, a, b};
    }
}

void SolidParameters(const Face& kFace, float fA, float fB, float (&afOut)[3])
{
    const bool bFar = kFace.m_fFixedValue == 1.0f;
    afOut[kFace.m_iFixed] = kFace.m_fFixedValue;
    afOut[kFace.m_iA] = bFar ? 1.0f - fA : fA;
    afOut[kFace.m_iB] = bFar ? 1.0f - fB : fB;
}

// The solid's parameters of a point; false outside or for a flat solid.
bool Inside(const NiVec3& kPoint, const NiParallelepipedShape& kBox, float (&afOut)[3])
{
    const NiVec3 d = kPoint - kBox.m_kOrigin;
    const float fDet = kBox.m_kEdge0.Dot(kBox.m_kEdge1.Cross(kBox.m_kEdge2));
    if (std::fabs(fDet) < 1e-12f)
        return false;
    afOut[0] = d.Dot(kBox.m_kEdge1.Cross(kBox.m_kEdge2)) / fDet;
    afOut[1] = kBox.m_kEdge0.Dot(d.Cross(kBox.m_kEdge2)) / fDet;
    afOut[2] = kBox.m_kEdge0.Dot(kBox.m_kEdge1.Cross(d)) / fDet;
    for (float f : afOut) {
        if (f < 0.0f || f > 1.0f)
            return false;
    }
    return true;
}

}  // namespace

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
