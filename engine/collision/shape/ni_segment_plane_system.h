#pragma once

#include "engine/collision/shape/ni_shape_records.h"

// The normal equations of |P + r D - (B + s E0 + t E1)|^2 in (r, s, t): a
// segment P + r D against the plane spanned from B by two edges, solved by
// cofactors. Each numerator over the determinant gives the free minimum.
class NiSegmentPlaneSystem {
public:
    NiSegmentPlaneSystem(const NiSegmentShape& kSegment, const NiVec3& kOrigin, const NiVec3& kEdge0,
                         const NiVec3& kEdge1)
    {
        const NiVec3& kD = kSegment.m_kDirection;
        const NiVec3 kDiff = kOrigin - kSegment.m_kOrigin;
        m00 = kD.SqrLength();
        m01 = -kD.Dot(kEdge0);
        m02 = -kD.Dot(kEdge1);
        m11 = kEdge0.SqrLength();
        m12 = kEdge0.Dot(kEdge1);
        m22 = kEdge1.SqrLength();
        r0 = kD.Dot(kDiff);
        r1 = -kEdge0.Dot(kDiff);
        r2 = -kEdge1.Dot(kDiff);
        c00 = m11 * m22 - m12 * m12;
        c01 = m02 * m12 - m01 * m22;
        c02 = m01 * m12 - m02 * m11;
        m_fDet = m00 * c00 + m01 * c01 + m02 * c02;
    }

    float Determinant() const { return m_fDet; }

    void Numerators(float& fR, float& fS, float& fT) const
    {
        const float c11 = m00 * m22 - m02 * m02;
        const float c12 = m01 * m02 - m00 * m12;
        const float c22 = m00 * m11 - m01 * m01;
        fR = c00 * r0 + c01 * r1 + c02 * r2;
        fS = c01 * r0 + c11 * r1 + c12 * r2;
        fT = c02 * r0 + c12 * r1 + c22 * r2;
    }

private:
    float m00, m01, m02, m11, m12, m22;
    float r0, r1, r2;
    float c00, c01, c02;
    float m_fDet;
};
