#pragma once

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"

class NiObjectStream;

// A quaternion (w, x, y, z) with the Hamilton product. The matrix of a unit
// quaternion is the usual one for column vectors, so the axis rotation
// builders of NiMat3x3 match quaternions of the negated angle.
class NiQuat {
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiQuat() = default;
    constexpr NiQuat(float fW, float fX, float fY, float fZ) : w(fW), x(fX), y(fY), z(fZ) {}

    static const NiQuat IDENTITY;

    constexpr bool operator==(const NiQuat& o) const
    {
        return w == o.w && x == o.x && y == o.y && z == o.z;
    }

    NiQuat Plus(const NiQuat& q) const { return {w + q.w, x + q.x, y + q.y, z + q.z}; }
    NiQuat Minus(const NiQuat& q) const { return {w - q.w, x - q.x, y - q.y, z - q.z}; }
    NiQuat Negated() const { return {-w, -x, -y, -z}; }
    NiQuat Scaled(float t) const { return {t * w, t * x, t * y, t * z}; }
    // The inverse of a unit quaternion.
    NiQuat Conjugate() const { return {w, -x, -y, -z}; }
    float Dot(const NiQuat& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // this x q
    NiQuat Times(const NiQuat& q) const;

    void FromAngleAxis(float fAngle, const NiVec3& kAxis);
    void ToAngleAxis(float& fAngle, NiVec3& kAxis) const;
    void FromRotation(const NiMat3x3& kRotation);
    NiMat3x3 ToRotation() const;

    NiQuat Log() const;
    NiQuat Exp() const;

    // Scales to unit length approximately, in at most three Newton steps.
    void FastNormalize();

    // Fast spherical interpolation from p (t = 0) to q (t = 1); q is expected
    // on p's side of the sphere.
    static NiQuat BlendFast(float t, const NiQuat& p, const NiQuat& q);
    static NiQuat Squad(float t, const NiQuat& p, const NiQuat& a, const NiQuat& b,
                        const NiQuat& q);
    // The squad control point at q1 between its neighbours q0 and q2.
    static NiQuat Intermediate(const NiQuat& q0, const NiQuat& q1, const NiQuat& q2);

    // w, x, y, z; writing first snaps tiny components to 0 in the quaternion
    // itself.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream);

    // Zeroes components of magnitude at most 1e-8, as done before writing.
    void SnapTinyComponents();
};

inline constexpr NiQuat NiQuat::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
