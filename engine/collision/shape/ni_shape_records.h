#pragma once

#include "engine/core/math/ni_vec3.h"

// Plain value records of the shapes the volumes and their distance solvers
// exchange. Parameters of their points run from 0 to 1.

// origin + t * direction; the direction holds the full length.
struct NiSegmentShape {
    NiVec3 m_kOrigin;
    NiVec3 m_kDirection;

    NiVec3 PointAt(float fT) const { return m_kOrigin + fT * m_kDirection; }
    bool operator==(const NiSegmentShape& kOther) const
    {
        return m_kOrigin == kOther.m_kOrigin && m_kDirection == kOther.m_kDirection;
    }
};

// origin + s * edge0 + t * edge1, s and t each in [0, 1].
struct NiParallelogramShape {
    NiVec3 m_kOrigin;
    NiVec3 m_kEdge0;
    NiVec3 m_kEdge1;

    NiVec3 PointAt(float fS, float fT) const { return m_kOrigin + fS * m_kEdge0 + fT * m_kEdge1; }
    bool operator==(const NiParallelogramShape& kOther) const
    {
        return m_kOrigin == kOther.m_kOrigin && m_kEdge0 == kOther.m_kEdge0 && m_kEdge1 == kOther.m_kEdge1;
    }
};

// origin + s * edge0 + t * edge1 + u * edge2.
struct NiParallelepipedShape {
    NiVec3 m_kOrigin;
    NiVec3 m_kEdge0;
    NiVec3 m_kEdge1;
    NiVec3 m_kEdge2;

    NiVec3 PointAt(float fS, float fT, float fU) const
    {
        return m_kOrigin + fS * m_kEdge0 + fT * m_kEdge1 + fU * m_kEdge2;
    }
};

// origin + s * edge0 + t * edge1 with s, t >= 0 and s + t <= 1.
struct NiTriangleShape {
    NiVec3 m_kOrigin;
    NiVec3 m_kEdge0;
    NiVec3 m_kEdge1;

    NiTriangleShape() = default;
    NiTriangleShape(const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2)
        : m_kOrigin(kP0), m_kEdge0(kP1 - kP0), m_kEdge1(kP2 - kP0)
    {
    }

    NiVec3 PointAt(float fS, float fT) const { return m_kOrigin + fS * m_kEdge0 + fT * m_kEdge1; }
    // The unit face normal edge0 x edge1; zero for a degenerate triangle.
    NiVec3 Normal() const
    {
        NiVec3 kNormal = m_kEdge0.Cross(m_kEdge1);
        kNormal.Unitize();
        return kNormal;
    }
};

struct NiCapsuleShape {
    NiSegmentShape m_kSegment;
    float m_fRadius = 0.0f;

    bool operator==(const NiCapsuleShape& kOther) const
    {
        return m_kSegment == kOther.m_kSegment && m_fRadius == kOther.m_fRadius;
    }
};

struct NiLozengeShape {
    NiParallelogramShape m_kRectangle;
    float m_fRadius = 0.0f;

    bool operator==(const NiLozengeShape& kOther) const
    {
        return m_kRectangle == kOther.m_kRectangle && m_fRadius == kOther.m_fRadius;
    }
};
