#pragma once

#include <cmath>

#include "engine/collision/shape/ni_shape_records.h"

// The six faces of a solid, visited in a fixed order, and the solid's
// parameters of points, shared by the solvers with a solid on one side.
namespace NiParallelepipedFaces {

struct Face {
    NiParallelogramShape m_kRect;
    // The solid's (s, t, u) of face parameters (a, b): fixed axis and value,
    // and which solid parameters a and b stand for.
    int m_iFixed;
    float m_fFixedValue;
    int m_iA, m_iB;
};

inline void Faces(const NiParallelepipedShape& kBox, Face (&akFaces)[6])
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

inline void SolidParameters(const Face& kFace, float fA, float fB, float (&afOut)[3])
{
    const bool bFar = kFace.m_fFixedValue == 1.0f;
    afOut[kFace.m_iFixed] = kFace.m_fFixedValue;
    afOut[kFace.m_iA] = bFar ? 1.0f - fA : fA;
    afOut[kFace.m_iB] = bFar ? 1.0f - fB : fB;
}

// The solid's parameters of a point; false outside or for a flat solid.
inline bool Inside(const NiVec3& kPoint, const NiParallelepipedShape& kBox, float (&afOut)[3])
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

// The nearest of the six faces, visited in order. kMeasure(face, a, b) gives
// the distance to a face and the face's parameters of its nearest point. A
// face becomes the best while there is none yet (fBest below zero) or when it
// is strictly nearer; kKeep then receives the solid's parameters of that
// point. A touching face ends the search: no later face can be nearer.
template <class Measure, class Keep>
float NearestFace(const NiParallelepipedShape& kBox, float fBest, Measure&& kMeasure, Keep&& kKeep)
{
    Face akFaces[6];
    Faces(kBox, akFaces);
    for (const Face& kFace : akFaces) {
        float a, b;
        const float fDist = kMeasure(kFace.m_kRect, a, b);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            float afSolid[3];
            SolidParameters(kFace, a, b, afSolid);
            kKeep(afSolid);
            if (fBest == 0.0f)
                break;
        }
    }
    return fBest;
}

}  // namespace NiParallelepipedFaces
