#pragma once

#include "engine/core/math/ni_vec3.h"

class NiObjectStream;
class NiXform;

// A plane: points p with normal . p = constant lie on it.
class NiPlaneEq {
public:
    NiVec3 m_kNormal;
    float m_fConstant = 0.0f;

    NiPlaneEq() = default;
    NiPlaneEq(const NiVec3& kNormal, float fConstant);
    NiPlaneEq(const NiVec3& kNormal, const NiVec3& kPoint);
    // Through three points: normal along (p1 - p0) x (p2 - p1).
    NiPlaneEq(const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2);

    // normal . p - constant: positive on the side the normal points to.
    float Distance(const NiVec3& kPoint) const;
    // Becomes the plane moved by the transform.
    void Transform(const NiPlaneEq& kPlane, const NiXform& kXform);
    // All four floats exactly equal.
    bool Equals(const NiPlaneEq& kOther) const;
    // Normal, then constant.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

    // "(nx,ny,nz), c"
    char* Describe() const;
};
