/*
 * Finds when two moving triangles first touch by projecting them on candidate separating axes. The
 * constructor derives edges, normals and the relative velocity; Find runs TestAxis over the axes,
 * and UpdateFirstContact keeps the latest entry time with the sorted projections behind it. Find
 * ends at the first axis that stays separated for the whole step; otherwise ComputeContactPoint
 * turns the saved projections into a point.
 */
#include "engine/collision/pairs/ni_triangle_pair_test.h"

#include <cmath>

#include "engine/collision/shape/ni_shape_helpers.h"

using NiShapeHelpers::kTolerance;

namespace {

constexpr int kNoFeature = -1;
constexpr int kFace = 3;

// Makes the projections of one feature's vertices exactly equal: edge 0
// joins vertices 0 and 1, edge 1 vertices 0 and 2, edge 2 vertices 1 and 2.
void EqualiseFeature(float afValue[3], int iFeature)
{
    // An edge or face perpendicular to the axis should project to one value, but rounding can
    // split it, and the exact comparisons made for the contact point would then see a vertex.
    switch (iFeature) {
        case 0: afValue[1] = afValue[0]; break;
        case 1: afValue[2] = afValue[0]; break;
        case 2: afValue[2] = afValue[1]; break;
        case kFace: afValue[1] = afValue[2] = afValue[0]; break;
        default: break;
    }
}

}  // namespace

// Keeps pointers to the vertices and velocities, so they must outlive this object; a temporary
// velocity would leave a dangling pointer.
NiTrianglePairTest::NiTrianglePairTest(const NiVec3* const apkP[3], const NiVec3& kVel0, const NiVec3* const apkQ[3],
                                       const NiVec3& kVel1)
    : m_apkP{apkP[0], apkP[1], apkP[2]}, m_pkVel0(&kVel0), m_apkQ{apkQ[0], apkQ[1], apkQ[2]}, m_pkVel1(&kVel1)
{
    m_kDelta = Q(0) - P(0);
    m_kW = kVel1 - kVel0;
    // A second copy, because Find may zero m_kW while the contact point still needs the real
    // relative velocity.
    m_kPointW = m_kW;
    m_kE00 = P(1) - P(0);
    m_kE01 = P(2) - P(0);
    m_kE02 = m_kE01 - m_kE00;
    m_kE10 = Q(1) - Q(0);
    m_kE11 = Q(2) - Q(0);
    m_kE12 = m_kE11 - m_kE10;
    m_kF0 = m_kE00.Cross(m_kE01);
    m_kF1 = m_kE10.Cross(m_kE11);
    m_fF0SqrLength = m_kF0.SqrLength();
    m_fF1SqrLength = m_kF1.SqrLength();
}

NiTrianglePairTest::Interval NiTrianglePairTest::SortInterval(const float afValue[3])
{
    const float a = afValue[0], b = afValue[1], c = afValue[2];
    int i0, i1, i2;
    if (c >= b) {
        if (b >= a) {
            i0 = 0, i1 = 1, i2 = 2;
        } else if (c < a) {
            i0 = 1, i1 = 2, i2 = 0;
        } else {
            i0 = 1, i1 = 0, i2 = 2;
        }
    } else if (c < a) {
        if (b < a) {
            i0 = 2, i1 = 1, i2 = 0;
        } else {
            i0 = 2, i1 = 0, i2 = 1;
        }
    } else {
        i0 = 0, i1 = 2, i2 = 1;
    }
    return Interval{{afValue[i0], afValue[i1], afValue[i2]}, {i0, i1, i2}};
}

bool NiTrianglePairTest::UpdateFirstContact(const float afP[3], const float afQ[3], float fSpeed)
{
    const Interval kSorted0 = SortInterval(afP);
    const Interval kSorted1 = SortInterval(afQ);
    const float fMin0 = kSorted0.m_afValue[0], fMax0 = kSorted0.m_afValue[2];
    const float fMin1 = kSorted1.m_afValue[0], fMax1 = kSorted1.m_afValue[2];
    float fT;
    if (fMin1 > fMax0) {
        if (fMin1 + fSpeed * m_fTMax > fMax0)
            return false;
        // With fMax0 2, fMin1 5 and fSpeed -6 the gap of 3 closes at 0.5. A zero speed cannot
        // reach this division, as the gap would have failed the check above.
        fT = (fMax0 - fMin1) / fSpeed;
    } else if (fMax1 < fMin0) {
        if (fMax1 + fSpeed * m_fTMax < fMin0)
            return false;
        fT = (fMin0 - fMax1) / fSpeed;
    } else {
        return true;
    }
    // Contact needs overlap on all axes at once, so the latest entry time counts; on a tie the
    // earlier axis stays.
    if (fT > m_fTFirst) {
        m_fTFirst = fT;
        m_bHasContactAxis = true;
        m_kConfig0 = kSorted0;
        m_kConfig1 = kSorted1;
    }
    return true;
}

bool NiTrianglePairTest::TestAxis(const NiVec3& kAxis, int iFeature0, int iFeature1)
{
    // Projections are relative to P(0). The axis need not have unit length, since gap and speed
    // scale alike and the time is unchanged.
    float afP[3] = {0.0f, m_kE00.Dot(kAxis), m_kE01.Dot(kAxis)};
    const float fBase = m_kDelta.Dot(kAxis);
    float afQ[3] = {fBase, fBase + m_kE10.Dot(kAxis), fBase + m_kE11.Dot(kAxis)};
    EqualiseFeature(afP, iFeature0);
    EqualiseFeature(afQ, iFeature1);
    return UpdateFirstContact(afP, afQ, m_kW.Dot(kAxis));
}

bool NiTrianglePairTest::Find(float fTMax, float& fTime, NiVec3& kPoint, bool bNormals, NiVec3& kNormal0,
                              NiVec3& kNormal1)
{
    m_fTMax = fTMax;
    m_fTFirst = 0.0f;
    m_bHasContactAxis = false;
    if (!TestAxis(m_kF0, kFace, kNoFeature) || !TestAxis(m_kF1, kNoFeature, kFace))
        return false;

    const NiVec3 akEdge0[3] = {m_kE00, m_kE01, m_kE02};
    const NiVec3 akEdge1[3] = {m_kE10, m_kE11, m_kE12};
    if (m_kF0.Cross(m_kF1).SqrLength() > kTolerance) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Parallel edges give a zero axis, on which both triangles project to zero, so it
                // rules nothing out.
                if (!TestAxis(akEdge0[i].Cross(akEdge1[j]), i, j))
                    return false;
            }
        }
    } else {
        const float fApproach = m_kF0.Dot(m_kW);
        if (std::fabs(fApproach) > kTolerance) {
            // Moves triangle 1 to the moment the planes meet, so the in-plane axes are then tested
            // at rest. The test on m_kF0 above has already ruled out planes that stay apart. Find
            // does not restore m_kDelta or m_kW, so use a new object for each query.
            m_kDelta += m_kW * (-m_kF0.Dot(m_kDelta) / fApproach);
            m_kW = NiVec3::ZERO;
        }
        for (int j = 0; j < 3; ++j) {
            if (!TestAxis(m_kF1.Cross(akEdge1[j]), kNoFeature, j))
                return false;
        }
        for (int i = 0; i < 3; ++i) {
            if (!TestAxis(m_kF0.Cross(akEdge0[i]), i, kNoFeature))
                return false;
        }
    }

    ComputeContactPoint();
    fTime = m_fTFirst;
    kPoint = m_kPoint;
    if (bNormals) {
        // Each normal is its own triangle's face normal, oriented by vertex order and not turned
        // towards the other triangle.
        kNormal0 = m_kF0;
        kNormal0.Unitize();
        kNormal1 = m_kF1;
        kNormal1.Unitize();
    }
    return true;
}
