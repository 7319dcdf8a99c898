/*
 * Collides a moving box with a moving triangle by separating axes, holding the box still and
 * giving the triangle the relative velocity. BoxTriangle prepares the shared geometry and projects
 * both shapes on a numbered axis, and the test and the find loop over the same numbers. The find
 * keeps the axis whose intervals meet last and rebuilds the contact point from its number, so the
 * numbering in Axis and the decoding in BoxTriangleFind must stay in step.
 */
#include "engine/collision/pairs/ni_box_triangle_pairs.h"

#include <cmath>

#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"

using NiShapeHelpers::Sign;

namespace {

// One triangle normal, three box axes and nine cross products of a box axis with a triangle edge:
// 1 + 3 + 9 = 13.
constexpr int kAxes = 13;

// One candidate axis: the triangle's interval relative to the box centre,
// the box radius, the rate of change, and which vertex (or vertex group)
// gives each end of the interval.
struct AxisProjection {
    NiVec3 m_kAxis;
    // An axis need not have unit length. These values all carry its scale, which cancels when a
    // distance is divided by the rate.
    float m_fLow, m_fHigh, m_fRadius, m_fRate;
    int m_iLowFeature, m_iHighFeature;  // a vertex for box axes, 0 or 1 (the group of P0 or not) for cross axes
};

struct BoxTriangle {
    // Held by reference, so the box shape must outlive this object.
    const NiBoxShape& m_kBox;
    NiVec3 m_akP[3];
    // The edges run from P0 to P1, P0 to P2 and P1 to P2. The normal is initialized from the first
    // two, so it must stay declared after them.
    NiVec3 m_kD, m_akEdge[3], m_kNormal, m_kW;

    BoxTriangle(const NiBoxShape& kBox, const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kW)
        : m_kBox(kBox), m_akP{kP0, kP1, kP2}, m_kD(kP0 - kBox.m_kCenter), m_akEdge{kP1 - kP0, kP2 - kP0, kP2 - kP1},
          m_kNormal(m_akEdge[0].Cross(m_akEdge[1])), m_kW(kW)
    {
    }

    AxisProjection Axis(int iNumber) const
    {
        AxisProjection kA{};
        const NiVec3* akA = m_kBox.m_akAxis;
        const float* afE = m_kBox.m_afExtent;
        if (iNumber == 0) {
            kA.m_kAxis = m_kNormal;
            // The whole triangle projects to one value on its own normal, so both ends of the
            // interval are equal.
            kA.m_fLow = kA.m_fHigh = m_kNormal.Dot(m_kD);
            kA.m_fRadius = afE[0] * std::fabs(m_kNormal.Dot(akA[0])) + afE[1] * std::fabs(m_kNormal.Dot(akA[1])) +
                           afE[2] * std::fabs(m_kNormal.Dot(akA[2]));
        } else if (iNumber <= 3) {
            const int i = iNumber - 1;
            kA.m_kAxis = akA[i];
            const float afQ[3] = {akA[i].Dot(m_kD), akA[i].Dot(m_kD) + akA[i].Dot(m_akEdge[0]),
                                  akA[i].Dot(m_kD) + akA[i].Dot(m_akEdge[1])};
            // Ties: P0 first, then P2 before P1.
            const int aiOrder[3] = {0, 2, 1};
            kA.m_iLowFeature = kA.m_iHighFeature = 0;
            for (int k : aiOrder) {
                if (afQ[k] < afQ[kA.m_iLowFeature])
                    kA.m_iLowFeature = k;
                if (afQ[k] > afQ[kA.m_iHighFeature])
                    kA.m_iHighFeature = k;
            }
            kA.m_fLow = afQ[kA.m_iLowFeature];
            kA.m_fHigh = afQ[kA.m_iHighFeature];
            kA.m_fRadius = afE[i];
        } else {
            // Numbers 4 to 12 encode a pair: 8 gives i = 1 and j = 1, which is box axis 1 crossed
            // with the edge from P0 to P2.
            const int i = (iNumber - 4) / 3, j = (iNumber - 4) % 3;
            const int k = (i + 1) % 3, l = (i + 2) % 3;
            kA.m_kAxis = akA[i].Cross(m_akEdge[j]);
            const float q = kA.m_kAxis.Dot(m_kD);
            // The axis is perpendicular to edge j, so both ends of that edge project alike and two
            // values describe the triangle. The second one comes from P2 for edge 0 and from P1
            // for the other edges.
            const float qOther = q + kA.m_kAxis.Dot(j == 0 ? m_akEdge[1] : m_akEdge[0]);
            kA.m_iLowFeature = qOther < q ? 1 : 0;
            kA.m_iHighFeature = qOther > q ? 1 : 0;
            kA.m_fLow = std::fmin(q, qOther);
            kA.m_fHigh = std::fmax(q, qOther);
            // Box axis i is perpendicular to this axis and adds nothing to the radius. If it is
            // parallel to the edge, the axis and its values are zero, and the strict comparisons
            // then report no separation.
            kA.m_fRadius = afE[k] * std::fabs(akA[l].Dot(m_akEdge[j])) + afE[l] * std::fabs(akA[k].Dot(m_akEdge[j]));
        }
        kA.m_fRate = kA.m_kAxis.Dot(m_kW);
        return kA;
    }
};

}  // namespace

namespace NiBoxTrianglePairs {

bool BoxTriangleTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox, const NiVec3& kP0,
                     const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kVelocityTriangle)
{
    const BoxTriangle kPair(static_cast<const NiBoxBV&>(kBox).GetBox(), kP0, kP1, kP2, kVelocityTriangle - kVelocityBox);
    for (int iAxis = 0; iAxis < kAxes; ++iAxis) {
        const AxisProjection kA = kPair.Axis(iAxis);
        // An axis separates only if the triangle is beyond the same side of the box at both the
        // start and the end of the step. Touching doesn't count as separate.
        if ((kA.m_fLow > kA.m_fRadius && kA.m_fLow + fStep * kA.m_fRate > kA.m_fRadius) ||
            (kA.m_fHigh < -kA.m_fRadius && kA.m_fHigh + fStep * kA.m_fRate < -kA.m_fRadius))
            return false;
    }
    return true;
}

bool BoxTriangleFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox, const NiVec3& kP0,
                     const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kVelocityTriangle, float& fTime,
                     NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalTriangle)
{
    const NiBoxShape& kShape = static_cast<const NiBoxBV&>(kBox).GetBox();
    const BoxTriangle kPair(kShape, kP0, kP1, kP2, kVelocityTriangle - kVelocityBox);
    // Written before the loop, so fTime changes even when the result is false; the point and
    // normals don't.
    fTime = 0.0f;
    int iContact = -1;
    float fSide = 0.0f;
    int iFeature = 0;
    AxisProjection kContact{};
    for (int iAxis = 0; iAxis < kAxes; ++iAxis) {
        const AxisProjection kA = kPair.Axis(iAxis);
        if (kA.m_fLow > kA.m_fRadius) {
            if (kA.m_fLow + fStep * kA.m_fRate > kA.m_fRadius)
                return false;
            // The check above guarantees a nonzero rate here. With low 5, radius 2, rate -4 and a
            // step of 1, the low end reaches 1, and the intervals meet at (2 - 5) / -4 = 0.75.
            const float t = (kA.m_fRadius - kA.m_fLow) / kA.m_fRate;
            // The shapes can't touch before their intervals meet on every axis, so the latest time
            // wins. The strict comparison keeps the earlier axis on a tie.
            if (t > fTime) {
                fTime = t;
                iContact = iAxis;
                fSide = 1.0f;
                iFeature = kA.m_iLowFeature;
                kContact = kA;
            }
        } else if (kA.m_fHigh < -kA.m_fRadius) {
            if (kA.m_fHigh + fStep * kA.m_fRate < -kA.m_fRadius)
                return false;
            const float t = (-kA.m_fRadius - kA.m_fHigh) / kA.m_fRate;
            if (t > fTime) {
                fTime = t;
                iContact = iAxis;
                fSide = -1.0f;
                iFeature = kA.m_iHighFeature;
                kContact = kA;
            }
        }
    }
    const NiVec3 kCenter = kShape.m_kCenter + fTime * kVelocityBox;
    auto vertexAt = [&](int k) { return kPair.m_akP[k] + fTime * kVelocityTriangle; };
    // No axis had a gap at the start, so the time is still 0, and the point is midway between the
    // box centre and the triangle's centroid.
    if (iContact < 0) {
        kPoint = 0.5f * (kShape.m_kCenter + (kP0 + kP1 + kP2) * 0.33333334f);
    } else if (iContact >= 1 && iContact <= 3) {
        kPoint = vertexAt(iFeature);
    } else {
        // Picks the box corner that reaches farthest toward the triangle, as signed distances
        // along the box axes; fSide is 1 when the triangle lies on the positive side.
        float afX[3];
        for (int k = 0; k < 3; ++k)
            afX[k] = fSide * Sign(kShape.m_akAxis[k].Dot(kContact.m_kAxis)) * kShape.m_afExtent[k];
        if (iContact == 0) {
            kPoint = kCenter + afX[0] * kShape.m_akAxis[0] + afX[1] * kShape.m_akAxis[1] + afX[2] * kShape.m_akAxis[2];
        } else {
            const int i = (iContact - 4) / 3, j = (iContact - 4) % 3;
            const NiVec3& kEdge = kPair.m_akEdge[j];
            const NiVec3& kL = kContact.m_kAxis;
            NiVec3 kB = kCenter;
            float fOffset = 0.0f;
            for (int k = 0; k < 3; ++k) {
                // Coordinate i is left open, because the contact may lie anywhere along the box
                // edge that runs in that direction.
                if (k == i)
                    continue;
                kB += afX[k] * kShape.m_akAxis[k];
                fOffset += afX[k] * kShape.m_akAxis[k].Cross(kEdge).Dot(kL);
            }
            // Turns the vertex group back into a vertex, matching the choice made in Axis: P0 for
            // group 0, otherwise P2 for edge 0 and P1 for the rest.
            const int iThrough = iFeature == 0 ? 0 : (j == 0 ? 2 : 1);
            const NiVec3 kQ = vertexAt(iThrough);
            // Solves for the point on the box edge that meets the line through kQ along kEdge.
            // Crossing with kEdge removes the unknown position on that line, and since kL is axis
            // i crossed with kEdge, u is left with the factor kL squared.
            const float u = ((kQ - kCenter).Cross(kEdge).Dot(kL) - fOffset) / kL.SqrLength();
            kPoint = kB + u * kShape.m_akAxis[i];
        }
    }
    if (bCalcNormals) {
        // The triangle's plane normal serves for any contact axis, and its direction follows the
        // order of P0, P1 and P2.
        NiVec3 kNormal = kPair.m_kNormal;
        kNormal.Unitize();
        kNormalTriangle = kNormal;
        kNormalBox = -kNormal;
    }
    return true;
}

}  // namespace NiBoxTrianglePairs
