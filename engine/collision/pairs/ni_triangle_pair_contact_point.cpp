/*
 * Picks one point where two triangles touch, once the first contact time is known.
 * ComputeContactPoint reads the sorted projections saved for the contact axis, works out whether
 * each triangle shows a vertex, an edge or a face, and passes the cases without a vertex to one of
 * four helpers. The helpers hold triangle 0 still, shift triangle 1 by the relative motion up to
 * m_fTFirst, and add a triangle's real motion to the result. The axis tests must therefore have
 * run first.
 */
#include <cmath>
#include <initializer_list>

#include "engine/collision/pairs/ni_triangle_pair_test.h"
#include "engine/collision/shape/ni_shape_helpers.h"

using NiShapeHelpers::kTolerance;

namespace {

enum class Side { VERTEX, EDGE, FACE };

// What one triangle turns towards the other on the contact axis: the
// vertex, edge or face at its maximum (bMax) or minimum values.
Side SideOf(const float afValue[3], bool bMax)
{
    const float fExtreme = bMax ? afValue[2] : afValue[0];
    const float fOpposite = bMax ? afValue[0] : afValue[2];
    // Exact comparison works because TestAxis makes the projections of a known feature identical.
    // Sorted values 0, 2, 2 show an edge at the maximum and a vertex at the minimum.
    if (fExtreme != afValue[1])
        return Side::VERTEX;
    return fOpposite != afValue[1] ? Side::EDGE : Side::FACE;
}

// The edge parameter at which a coordinate along the edge crosses the line
// of triangle 0's edge; the point is then P0 + (c / K) * edge.
bool CrossingOnLine(float fStart, float fChange, float fOtherStart, float fOtherChange, float fK, float& fC)
{
    if (fOtherChange != 0.0f) {
        // With start 2, change 4, other start 3 and other change -6, the other coordinate reaches
        // zero halfway along, so fC = 2 + 4 * 3 / 6 = 4.
        fC = fStart - fChange * fOtherStart / fOtherChange;
        return fC >= 0.0f && fC <= fK;
    }
    // The edge runs parallel to the line here, so it meets the line only if its constant other
    // coordinate is about zero.
    if (std::fabs(fOtherStart) > kTolerance)
        return false;
    const float fEnd = fStart + fChange;
    fC = ((fChange > 0.0f && fStart < 0.0f) || (fChange < 0.0f && fStart > fK)) ? fEnd : fStart;
    return true;
}

}  // namespace

void NiTrianglePairTest::ComputeContactPoint()
{
    const float fT = m_fTFirst;
    const NiVec3 kMove0 = fT * *m_pkVel0;
    const NiVec3 kMove1 = fT * *m_pkVel1;
    // No axis separated the triangles at the start, so m_fTFirst is still zero and the centroid
    // needs no motion added. The squared normal lengths rank the triangles by area; the smaller
    // one supplies the point, and a tie goes to triangle 0.
    if (!m_bHasContactAxis) {
        if (m_fF1SqrLength >= m_fF0SqrLength)
            m_kPoint = (P(0) + P(1) + P(2)) * 0.33333334f;
        else
            m_kPoint = (Q(0) + Q(1) + Q(2)) * 0.33333334f;
        return;
    }
    const Interval& k0 = m_kConfig0;
    const Interval& k1 = m_kConfig1;
    // Triangle 1 ahead: triangle 0 touches with its maximum side and
    // triangle 1 with its minimum side; behind, the other way round.
    const bool bAhead = k1.m_afValue[0] > k0.m_afValue[2];
    const Side eSide0 = SideOf(k0.m_afValue, bAhead);
    const Side eSide1 = SideOf(k1.m_afValue, !bAhead);
    const int iVertex0 = k0.m_aiVertex[bAhead ? 2 : 0];
    const int iVertex1 = k1.m_aiVertex[bAhead ? 0 : 2];
    const NiVec3 kEdge0A = P(k0.m_aiVertex[1]), kEdge0B = P(iVertex0);
    const NiVec3 kEdge1A = Q(bAhead ? k1.m_aiVertex[0] : k1.m_aiVertex[1]);
    const NiVec3 kEdge1B = Q(bAhead ? k1.m_aiVertex[1] : k1.m_aiVertex[2]);
    // Puts the ends of triangle 0's edge in ascending order of projection, matching kEdge1A and
    // kEdge1B.
    const NiVec3 kEdge0First = bAhead ? kEdge0A : kEdge0B;
    const NiVec3 kEdge0Second = bAhead ? kEdge0B : kEdge0A;

    // A vertex settles the point whatever the other triangle shows, so vertices are checked before
    // edges and faces.
    if (eSide0 == Side::VERTEX) {
        m_kPoint = P(iVertex0) + kMove0;
    } else if (eSide1 == Side::VERTEX) {
        m_kPoint = Q(iVertex1) + kMove1;
    } else if (eSide0 == Side::EDGE) {
        if (eSide1 == Side::EDGE)
            EdgeEdgePoint(kEdge0First, kEdge0Second, kEdge1A, kEdge1B);
        else
            EdgeFacePoint(kEdge0First, kEdge0Second);
    } else if (eSide1 == Side::EDGE) {
        FaceEdgePoint(kEdge1A, kEdge1B);
    } else {
        FaceFacePoint();
    }
}

void NiTrianglePairTest::EdgeEdgePoint(const NiVec3& kA0, const NiVec3& kA1, const NiVec3& kB0, const NiVec3& kB1)
{
    const float fT = m_fTFirst;
    const NiVec3 kD = kA1 - kA0;
    const NiVec3 kB0Rel = kB0 + fT * m_kPointW;
    const NiVec3 kB1Rel = kB1 + fT * m_kPointW;
    const float fE = kD.Dot(m_kF1);
    // Triangle 1's edge lies in its own plane, so edges that meet do so where edge 0 crosses that
    // plane. A near-zero fE means edge 0 runs parallel to the plane and leaves no crossing to
    // divide for.
    if (std::fabs(fE) > kTolerance) {
        const float fH = m_kF1.Dot(kB0Rel - kA0) / fE;
        m_kPoint = kA0 + fT * *m_pkVel0 + fH * kD;
        return;
    }
    const float fH0 = kD.Dot(kB0Rel - kA0);
    const float fH1 = kD.Dot(kB1Rel - kA1);
    if (fH0 <= fH1)
        m_kPoint = fH0 >= 0.0f ? kB0 + fT * *m_pkVel1 : kA0 + fT * *m_pkVel0;
    else
        m_kPoint = fH1 >= 0.0f ? kB1 + fT * *m_pkVel1 : kA0 + fT * *m_pkVel0;
}

void NiTrianglePairTest::EdgeFacePoint(const NiVec3& kA0, const NiVec3& kA1)
{
    const float fT = m_fTFirst;
    const NiVec3 kQ0Rel = Q(0) + fT * m_kPointW;
    for (const NiVec3* pkX : {&kA0, &kA1}) {
        const NiVec3 kD = *pkX - kQ0Rel;
        // fU and fW are the end's weights along m_kE10 and m_kE11, both scaled by the squared
        // length of m_kF1. Comparing their sum with that length instead of 1 saves a division.
        const float fU = kD.Cross(m_kE11).Dot(m_kF1);
        const float fW = m_kE10.Cross(kD).Dot(m_kF1);
        if (fU >= 0.0f && fW >= 0.0f && fU + fW <= m_fF1SqrLength) {
            m_kPoint = *pkX + fT * *m_pkVel0;
            return;
        }
    }
    const float fF = m_kF0.Dot(kA0 - kQ0Rel);
    // An edge that crosses the triangle with neither end inside cuts two of its three sides, so
    // trying the two that leave Q(0) is enough.
    for (const NiVec3* pkEdge : {&m_kE10, &m_kE11}) {
        const float fK = m_kF0.Dot(*pkEdge);
        // fF / fK is the fraction along the side where it meets triangle 0's plane, and the two
        // halves of the test keep it within 0 to 1 for either sign: fF = -1 and fK = -4 give 0.25.
        if ((fK > kTolerance && fF >= 0.0f && fF <= fK) || (fK < -kTolerance && fF >= fK && fF <= 0.0f)) {
            m_kPoint = Q(0) + fT * *m_pkVel1 + (fF / fK) * *pkEdge;
            return;
        }
    }
    m_kPoint = Q(0) + fT * *m_pkVel1;
}

// Mirrors EdgeFacePoint with the roles swapped: ends of triangle 1's edge are shifted into
// triangle 0's frame for the test, but the point returned moves with triangle 1's own velocity.
void NiTrianglePairTest::FaceEdgePoint(const NiVec3& kB0, const NiVec3& kB1)
{
    const float fT = m_fTFirst;
    for (const NiVec3* pkX : {&kB0, &kB1}) {
        const NiVec3 kD = *pkX + fT * m_kPointW - P(0);
        const float fU = kD.Cross(m_kE01).Dot(m_kF0);
        const float fW = m_kE00.Cross(kD).Dot(m_kF0);
        if (fU >= 0.0f && fW >= 0.0f && fU + fW <= m_fF0SqrLength) {
            m_kPoint = *pkX + fT * *m_pkVel1;
            return;
        }
    }
    const float fF = m_kF1.Dot(kB0 + fT * m_kPointW - P(0));
    for (const NiVec3* pkEdge : {&m_kE00, &m_kE01}) {
        const float fK = m_kF1.Dot(*pkEdge);
        if ((fK > kTolerance && fF >= 0.0f && fF <= fK) || (fK < -kTolerance && fF >= fK && fF <= 0.0f)) {
            m_kPoint = P(0) + fT * *m_pkVel0 + (fF / fK) * *pkEdge;
            return;
        }
    }
    m_kPoint = P(0) + fT * *m_pkVel0;
}

void NiTrianglePairTest::FaceFacePoint()
{
    const float fT = m_fTFirst;
    const float fK = m_fF0SqrLength;
    // Dotting with these axes gives a point's weights along m_kE00 and m_kE01, scaled by fK. For P
    // at (0,0,0), (2,0,0), (0,2,0), fK is 16 and the point (1, 0.5, 0) gives 8 and 4; their sum 12
    // is within 16, so it lies inside.
    const NiVec3 kUAxis = -m_kF0.Cross(m_kE01);
    const NiVec3 kWAxis = m_kF0.Cross(m_kE00);
    const NiVec3 kQ0Rel = Q(0) + fT * m_kPointW - P(0);
    const float afU[3] = {kUAxis.Dot(kQ0Rel), kUAxis.Dot(kQ0Rel + m_kE10), kUAxis.Dot(kQ0Rel + m_kE11)};
    const float afW[3] = {kWAxis.Dot(kQ0Rel), kWAxis.Dot(kQ0Rel + m_kE10), kWAxis.Dot(kQ0Rel + m_kE11)};
    for (int k = 0; k < 3; ++k) {
        if (afU[k] >= 0.0f && afW[k] >= 0.0f && afU[k] + afW[k] <= fK) {
            m_kPoint = Q(k) + fT * *m_pkVel1;
            return;
        }
    }
    const float fDu1 = kUAxis.Dot(m_kE10), fDw1 = kWAxis.Dot(m_kE10);
    const float fDu2 = kUAxis.Dot(m_kE11), fDw2 = kWAxis.Dot(m_kE11);
    struct Edge {
        int m_iStart;
        float m_fDu, m_fDw;
    };
    // The third side runs from vertex 2 to vertex 1, hence the first change minus the second.
    const Edge akEdge[3] = {{0, fDu1, fDw1}, {0, fDu2, fDw2}, {2, fDu1 - fDu2, fDw1 - fDw2}};
    const NiVec3 kBase = P(0) + fT * *m_pkVel0;
    for (const Edge& kEdge : akEdge) {
        const float fUs = afU[kEdge.m_iStart], fWs = afW[kEdge.m_iStart];
        float fC;
        // The first call seeks a crossing where the w weight is zero, on the line of m_kE00; the
        // second swaps the coordinates and seeks one on the line of m_kE01.
        if (CrossingOnLine(fUs, kEdge.m_fDu, fWs, kEdge.m_fDw, fK, fC)) {
            m_kPoint = kBase + (fC / fK) * m_kE00;
            return;
        }
        if (CrossingOnLine(fWs, kEdge.m_fDw, fUs, kEdge.m_fDu, fK, fC)) {
            m_kPoint = kBase + (fC / fK) * m_kE01;
            return;
        }
    }
    // With no vertex inside and no crossing accepted, triangle 0's first vertex serves as the
    // point.
    m_kPoint = kBase;
}
