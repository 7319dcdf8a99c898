/*
 * Computes squared distances between points, segments and triangles, along with the parameters of
 * the nearest points. Each query first tries the unconstrained minimum of a quadratic and accepts
 * it if it falls inside the allowed parameter range; otherwise the minimum must lie on the
 * boundary, which is searched piece by piece. SegmentToTriangle builds its boundary search from
 * the segment and point queries, so a change to their tie or degenerate handling reaches it too.
 */
#include "engine/collision/shape/ni_shape_distance.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/shape/ni_segment_plane_system.h"
#include "engine/collision/shape/ni_shape_helpers.h"

using NiShapeHelpers::kTolerance;

namespace {

float Clamp01(float fValue) { return std::clamp(fValue, 0.0f, 1.0f); }

// The quadratic Q(s, t) = a00 s^2 + 2 a01 s t + a11 t^2 + 2 b0 s + 2 b1 t + c
// of two parametrised points, minimised over the unit square.
struct SquareQuadratic {
    float a00, a01, a11, b0, b1, c;

    // Rounding can push a near-zero squared distance below zero. The absolute value prevents that,
    // and MinimumOnSides relies on it because a negative best means none yet.
    float Value(float fS, float fT) const
    {
        return std::fabs(a00 * fS * fS + 2.0f * a01 * fS * fT + a11 * fT * fT + 2.0f * b0 * fS +
                         2.0f * b1 * fT + c);
    }
    // Sets the derivative in s to zero for a fixed t and clamps the result. A zero-length segment
    // has a00 = 0 and gets s = 0 instead of a division by zero.
    float BestSOnSide(float fT) const { return a00 > 0.0f ? Clamp01(-(a01 * fT + b0) / a00) : 0.0f; }
    float BestTOnSide(float fS) const { return a11 > 0.0f ? Clamp01(-(a01 * fS + b1) / a11) : 0.0f; }

    // The smallest value over the four sides of the square.
    float MinimumOnSides(float& fS, float& fT) const
    {
        // The candidates are the sides t = 0, t = 1, s = 0 and s = 1 in that order; on a tie the
        // earlier side wins.
        const float afSideS[4] = {BestSOnSide(0.0f), BestSOnSide(1.0f), 0.0f, 1.0f};
        const float afSideT[4] = {0.0f, 1.0f, BestTOnSide(0.0f), BestTOnSide(1.0f)};
        float fBest = -1.0f;
        for (int i = 0; i < 4; ++i) {
            const float fValue = Value(afSideS[i], afSideT[i]);
            if (fBest < 0.0f || fValue < fBest) {
                fBest = fValue;
                fS = afSideS[i];
                fT = afSideT[i];
            }
        }
        return fBest;
    }
};

}  // namespace

namespace NiShapeDistance {

float PointToSegment(const NiVec3& kPoint, const NiSegmentShape& kSegment, float& fT)
{
    const NiVec3 kDiff = kPoint - kSegment.m_kOrigin;
    const float fProjection = kDiff.Dot(kSegment.m_kDirection);
    const float fLengthSq = kSegment.m_kDirection.SqrLength();
    // This also catches a zero-length segment, whose projection is 0, so the division further down
    // never sees a zero length.
    if (fProjection <= 0.0f) {
        fT = 0.0f;
        return kDiff.SqrLength();
    }
    // For direction (2,0,0) and a point at (3,1,0) from the origin, the projection 6 exceeds 4, so
    // t is 1 and the squared distance is 2.
    if (fProjection >= fLengthSq) {
        fT = 1.0f;
        return (kDiff - kSegment.m_kDirection).SqrLength();
    }
    fT = fProjection / fLengthSq;
    return (kDiff - fT * kSegment.m_kDirection).SqrLength();
}

float SegmentToSegment(const NiSegmentShape& kA, const NiSegmentShape& kB, float& fS, float& fT)
{
    const NiVec3 kDelta = kA.m_kOrigin - kB.m_kOrigin;
    const NiVec3& kD0 = kA.m_kDirection;
    const NiVec3& kD1 = kB.m_kDirection;
    // Coefficients of |delta + s * D0 - t * D1|^2, with the linear terms stored at half their size
    // as SquareQuadratic expects.
    const SquareQuadratic kQ{kD0.SqrLength(), -kD0.Dot(kD1), kD1.SqrLength(),
                             kD0.Dot(kDelta), -kD1.Dot(kDelta), kDelta.SqrLength()};
    // Parallel segments have no unique free minimum, but some minimum then lies on a side of the
    // square, so the side search is enough.
    if (kD0.Cross(kD1).SqrLength() > kTolerance) {
        const float fDet = std::fabs(kQ.a00 * kQ.a11 - kQ.a01 * kQ.a01);
        const float fFreeS = kQ.a01 * kQ.b1 - kQ.a11 * kQ.b0;
        const float fFreeT = kQ.a01 * kQ.b0 - kQ.a00 * kQ.b1;
        // Comparing against the determinant checks 0 <= s, t <= 1 before dividing.
        if (fDet > 0.0f && fFreeS >= 0.0f && fFreeS <= fDet && fFreeT >= 0.0f && fFreeT <= fDet) {
            fS = fFreeS / fDet;
            fT = fFreeT / fDet;
            return kQ.Value(fS, fT);
        }
    }
    return kQ.MinimumOnSides(fS, fT);
}

float PointToTriangle(const NiVec3& kPoint, const NiTriangleShape& kTriangle, float& fS, float& fT)
{
    const NiVec3 kDiff = kTriangle.m_kOrigin - kPoint;
    const float a = kTriangle.m_kEdge0.SqrLength();
    const float b = kTriangle.m_kEdge0.Dot(kTriangle.m_kEdge1);
    const float c = kTriangle.m_kEdge1.SqrLength();
    const float d = kTriangle.m_kEdge0.Dot(kDiff);
    const float e = kTriangle.m_kEdge1.Dot(kDiff);
    const float f = kDiff.SqrLength();
    const float fDet = std::fabs(a * c - b * b);
    // s and t are still multiplied by the determinant here; only the interior case divides them.
    float s = b * e - c * d;
    float t = b * d - a * e;

    // Closed-form values on the three edges.
    auto edgeT0 = [&](float& fOutS) {  // t = 0
        fOutS = a > 0.0f ? Clamp01(-d / a) : 0.0f;
        return fOutS * (a * fOutS + 2.0f * d) + f;
    };
    auto edgeS0 = [&](float& fOutT) {  // s = 0
        fOutT = c > 0.0f ? Clamp01(-e / c) : 0.0f;
        return fOutT * (c * fOutT + 2.0f * e) + f;
    };
    // Substitutes t = 1 - s, leaving a quadratic in s alone. The denominator is the squared length
    // of the third edge, zero when its ends coincide.
    auto edgeHyp = [&](float& fOutS) {  // s + t = 1
        const float fDenom = a - 2.0f * b + c;
        fOutS = fDenom > 0.0f ? Clamp01(((c + e) - (b + d)) / fDenom) : 0.0f;
        const float fOutT = 1.0f - fOutS;
        return fOutS * (a * fOutS + b * fOutT + 2.0f * d) + fOutT * (b * fOutS + c * fOutT + 2.0f * e) + f;
    };

    float fDistSq;
    if (s + t <= fDet && s >= 0.0f && t >= 0.0f && fDet > 0.0f) {
        s /= fDet;
        t /= fDet;
        fDistSq = s * (a * s + b * t + 2.0f * d) + t * (b * s + c * t + 2.0f * e) + f;
    } else if (s >= 0.0f && t >= 0.0f && fDet > 0.0f) {
        // From a free minimum beyond the third edge, every straight path into the triangle crosses
        // that edge first, so by convexity no other edge can be nearer. With unit x and y edges
        // and the point (1,1,0), s = t = 0.5 and the squared distance is 0.5.
        fDistSq = edgeHyp(s);
        t = 1.0f - s;
    } else {
        // Outside the triangle (or degenerate): the nearest of the three edges.
        float fS0, fT0, fSH;
        const float fOnT0 = edgeT0(fS0);
        const float fOnS0 = edgeS0(fT0);
        const float fOnHyp = edgeHyp(fSH);
        fDistSq = fOnT0;
        s = fS0;
        t = 0.0f;
        if (fOnS0 < fDistSq) {
            fDistSq = fOnS0;
            s = 0.0f;
            t = fT0;
        }
        if (fOnHyp < fDistSq) {
            fDistSq = fOnHyp;
            s = fSH;
            t = 1.0f - fSH;
        }
    }
    fS = s;
    fT = t;
    return std::fabs(fDistSq);
}

float SegmentToTriangle(const NiSegmentShape& kSegment, const NiTriangleShape& kTriangle, float& fR,
                        float& fS, float& fT)
{
    const NiVec3& kD = kSegment.m_kDirection;
    const NiVec3& kE0 = kTriangle.m_kEdge0;
    const NiVec3& kE1 = kTriangle.m_kEdge1;
    const NiSegmentPlaneSystem kSystem(kSegment, kTriangle.m_kOrigin, kE0, kE1);
    const float fDet = kSystem.Determinant();
    // A near-zero determinant means the segment is parallel to the plane or one of the shapes is
    // degenerate, so no single crossing can be solved for.
    if (std::fabs(fDet) >= kTolerance) {
        float r, s, t;
        kSystem.Numerators(r, s, t);
        const float fInv = 1.0f / fDet;
        r *= fInv;
        s *= fInv;
        t *= fInv;
        // Inside these ranges the segment pierces the triangle, and the distance is zero up to
        // rounding.
        if (r >= 0.0f && r <= 1.0f && s >= 0.0f && t >= 0.0f && s + t <= 1.0f) {
            fR = r;
            fS = s;
            fT = t;
            return (kSegment.PointAt(r) - kTriangle.PointAt(s, t)).SqrLength();
        }
    }

    // The minimum lies on the boundary: the three edges against the segment,
    // then the two end points against the triangle; a later candidate wins
    // only when strictly nearer.
    float fBest, u, v;
    fBest = SegmentToSegment(kSegment, {kTriangle.m_kOrigin, kE0}, u, v);
    fR = u;
    fS = v;
    fT = 0.0f;
    float fDist = SegmentToSegment(kSegment, {kTriangle.m_kOrigin, kE1}, u, v);
    if (fDist < fBest) {
        fBest = fDist;
        fR = u;
        fS = 0.0f;
        fT = v;
    }
    // The third edge starts at the end of E0, so a point v along it has s = 1 - v and t = v; v =
    // 0.25 gives (0.75, 0.25).
    fDist = SegmentToSegment(kSegment, {kTriangle.m_kOrigin + kE0, kE1 - kE0}, u, v);
    if (fDist < fBest) {
        fBest = fDist;
        fR = u;
        fS = 1.0f - v;
        fT = v;
    }
    float s, t;
    // The edge tests miss a segment end hovering over the middle of the face, which is why both
    // end points are tested too.
    fDist = PointToTriangle(kSegment.m_kOrigin, kTriangle, s, t);
    if (fDist < fBest) {
        fBest = fDist;
        fR = 0.0f;
        fS = s;
        fT = t;
    }
    fDist = PointToTriangle(kSegment.m_kOrigin + kD, kTriangle, s, t);
    if (fDist < fBest) {
        fBest = fDist;
        fR = 1.0f;
        fS = s;
        fT = t;
    }
    return fBest;
}

}  // namespace NiShapeDistance
