#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/collision/shape/ni_segment_plane_system.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"

// The parallelogram solvers. Every shape here is convex, so when the free
// minimum of the squared distance lies outside the parameter domain the
// minimum lies on the domain's boundary: the edges of one shape against the
// other, compared in a fixed order with the first of equal candidates kept.

using NiShapeHelpers::kTolerance;

namespace {

// The four edges of a parallelogram as segments, with the map from an edge
// parameter back to the parallelogram's (s, t).
struct RectEdge {
    NiSegmentShape m_kSegment;
    float m_fS0, m_fDS, m_fT0, m_fDT;  // s = s0 + ds * q, t = t0 + dt * q
};

void RectEdges(const NiParallelogramShape& kRect, RectEdge (&akEdges)[4])
{
    const NiVec3& kO = kRect.m_kOrigin;
    akEdges[0] = {{kO, kRect.m_kEdge0}, 0, 1, 0, 0};
    akEdges[1] = {{kO, kRect.m_kEdge1}, 0, 0, 0, 1};
    akEdges[2] = {{kO + kRect.m_kEdge1, kRect.m_kEdge0}, 0, 1, 1, 0};
    akEdges[3] = {{kO + kRect.m_kEdge0, kRect.m_kEdge1}, 1, 0, 0, 1};
}

// The parallelogram's four edges, each measured against another shape by
// kMeasure(edge, q, a, b): q on the edge, (a, b) on the other shape. An edge
// becomes the best while there is none yet (fBest below zero) or when it is
// strictly nearer; the parallelogram's (s, t) of its point then go to fRectS
// and fRectT, the other shape's parameters to fOtherA and fOtherB.
template <class Measure>
float NearestRectEdge(const NiParallelogramShape& kRect, float fBest, Measure&& kMeasure, float& fRectS, float& fRectT,
                      float& fOtherA, float& fOtherB)
{
    RectEdge akEdges[4];
    RectEdges(kRect, akEdges);
    for (const RectEdge& kEdge : akEdges) {
        float q, a, b;
        const float fDist = kMeasure(kEdge.m_kSegment, q, a, b);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fRectS = kEdge.m_fS0 + kEdge.m_fDS * q;
            fRectT = kEdge.m_fT0 + kEdge.m_fDT * q;
            fOtherA = a;
            fOtherB = b;
        }
    }
    return fBest;
}

}  // namespace

namespace NiShapeDistance {

float PointToParallelogram(const NiVec3& kPoint, const NiParallelogramShape& kRect, float& fS, float& fT)
{
    const NiVec3 kD = kRect.m_kOrigin - kPoint;
    const float a00 = kRect.m_kEdge0.SqrLength(), a01 = kRect.m_kEdge0.Dot(kRect.m_kEdge1);
    const float a11 = kRect.m_kEdge1.SqrLength();
    const float b0 = kD.Dot(kRect.m_kEdge0), b1 = kD.Dot(kRect.m_kEdge1);
    const float fDet = std::fabs(a00 * a11 - a01 * a01);
    if (fDet < kTolerance) {
        // Degenerate: only the longer edge is measured.
        if (a00 >= a11) {
            fT = 0.0f;
            return PointToSegment(kPoint, {kRect.m_kOrigin, kRect.m_kEdge0}, fS);
        }
        fS = 0.0f;
        return PointToSegment(kPoint, {kRect.m_kOrigin, kRect.m_kEdge1}, fT);
    }
    const float s = (a01 * b1 - a11 * b0) / fDet;
    const float t = (a01 * b0 - a00 * b1) / fDet;
    if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
        fS = s;
        fT = t;
        return (kPoint - kRect.PointAt(s, t)).SqrLength();
    }
    RectEdge akEdges[4];
    RectEdges(kRect, akEdges);
    float fBest = -1.0f;
    for (const RectEdge& kEdge : akEdges) {
        float q;
        const float fDist = PointToSegment(kPoint, kEdge.m_kSegment, q);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fS = kEdge.m_fS0 + kEdge.m_fDS * q;
            fT = kEdge.m_fT0 + kEdge.m_fDT * q;
        }
    }
    return fBest;
}

float SegmentToParallelogram(const NiSegmentShape& kSegment, const NiParallelogramShape& kRect, float& fSegmentT,
                             float& fS, float& fT)
{
    const NiSegmentPlaneSystem kSystem(kSegment, kRect.m_kOrigin, kRect.m_kEdge0, kRect.m_kEdge1);
    const float fDet = kSystem.Determinant();
    if (std::fabs(fDet) >= kTolerance) {
        float u, s, t;
        kSystem.Numerators(u, s, t);
        u /= fDet;
        s /= fDet;
        t /= fDet;
        if (u >= 0.0f && u <= 1.0f && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
            fSegmentT = u;
            fS = s;
            fT = t;
            return (kSegment.PointAt(u) - kRect.PointAt(s, t)).SqrLength();
        }
    }
    RectEdge akEdges[4];
    RectEdges(kRect, akEdges);
    float fBest = -1.0f;
    for (const RectEdge& kEdge : akEdges) {
        float u, q;
        const float fDist = SegmentToSegment(kSegment, kEdge.m_kSegment, u, q);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fSegmentT = u;
            fS = kEdge.m_fS0 + kEdge.m_fDS * q;
            fT = kEdge.m_fT0 + kEdge.m_fDT * q;
        }
    }
    for (float fEnd : {0.0f, 1.0f}) {
        float s, t;
        const float fDist = PointToParallelogram(kSegment.PointAt(fEnd), kRect, s, t);
        if (fDist < fBest) {
            fBest = fDist;
            fSegmentT = fEnd;
            fS = s;
            fT = t;
        }
    }
    return fBest;
}

float ParallelogramToParallelogram(const NiParallelogramShape& kA, const NiParallelogramShape& kB, float& fA0,
                                   float& fA1, float& fB0, float& fB1)
{
    const float fBest = NearestRectEdge(
        kA, -1.0f,
        [&kB](const NiSegmentShape& kEdge, float& q, float& s, float& t) {
            return SegmentToParallelogram(kEdge, kB, q, s, t);
        },
        fA0, fA1, fB0, fB1);
    return NearestRectEdge(
        kB, fBest,
        [&kA](const NiSegmentShape& kEdge, float& q, float& s, float& t) {
            return SegmentToParallelogram(kEdge, kA, q, s, t);
        },
        fB0, fB1, fA0, fA1);
}

float TriangleToParallelogram(const NiTriangleShape& kTriangle, const NiParallelogramShape& kRect, float& fS,
                              float& fT, float& fR0, float& fR1)
{
    float fBest = -1.0f;
    // The triangle's edges against the parallelogram.
    const NiSegmentShape akTriangleEdges[3] = {{kTriangle.m_kOrigin, kTriangle.m_kEdge0},
                                               {kTriangle.m_kOrigin, kTriangle.m_kEdge1},
                                               {kTriangle.m_kOrigin + kTriangle.m_kEdge0,
                                                kTriangle.m_kEdge1 - kTriangle.m_kEdge0}};
    for (int i = 0; i < 3; ++i) {
        float q, r0, r1;
        const float fDist = SegmentToParallelogram(akTriangleEdges[i], kRect, q, r0, r1);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fS = i == 0 ? q : (i == 1 ? 0.0f : 1.0f - q);
            fT = i == 0 ? 0.0f : q;
            fR0 = r0;
            fR1 = r1;
        }
    }
    return NearestRectEdge(
        kRect, fBest,
        [&kTriangle](const NiSegmentShape& kEdge, float& q, float& s, float& t) {
            return SegmentToTriangle(kEdge, kTriangle, q, s, t);
        },
        fR0, fR1, fS, fT);
}

}  // namespace NiShapeDistance
