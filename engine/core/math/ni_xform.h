#pragma once

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"

class NiObjectStream;

// A rigid transform with uniform scale: p maps to scale x (rotation x p) +
// translation.
class NiXform {
public:
    NiMat3x3 m_kRotate;
    NiVec3 m_kTranslate;
    float m_fScale = 1.0f;

    // Rotation, translation, scale.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream);

    // This transform applied after the other one.
    NiXform Compose(const NiXform& kOther) const;
    void Invert(NiXform& kOut) const;
    // True unless rotation, translation and scale are all exactly equal.
    bool Differs(const NiXform& kOther) const;
    NiVec3 Apply(const NiVec3& kPoint) const;
};
