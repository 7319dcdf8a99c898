#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/math/ni_numeric.h"

#include <cmath>

namespace {

// asin with its argument's ends mapped to the half turn's quarter exactly.
float ClampedASin(float fValue)
{
    if (fValue <= -1.0f) {
        return -NI_HALF_PI;
    }
    if (fValue >= 1.0f) {
        return NI_HALF_PI;
    }
    return std::asin(fValue);
}

}  // namespace

void NiMat3x3::FromEulerAnglesXYZ(float fX, float fY, float fZ)
{
    NiMat3x3 kRotX;
    NiMat3x3 kRotY;
    NiMat3x3 kRotZ;
    kRotX.SetRotationX(fX);
    kRotY.SetRotationY(fY);
    kRotZ.SetRotationZ(fZ);
    *this = kRotX.Times(kRotY.Times(kRotZ));
}

bool NiMat3x3::ToEulerAnglesXYZ(float& fX, float& fY, float& fZ) const
{
    const auto& m = m_afEntry;
    fY = -ClampedASin(m[0][2]);
    if (fY > -NI_HALF_PI && fY < NI_HALF_PI) {
        fX = -NiFastATan2(-m[1][2], m[2][2]);
        fZ = -NiFastATan2(-m[0][1], m[0][0]);
        return true;
    }
    // Gimbal lock: the whole turn is put in x, signed so that the angles
    // rebuild the matrix.
    if (fY >= NI_HALF_PI) {
        fX = NiFastATan2(m[1][0], m[1][1]);
    } else {
        fX = -NiFastATan2(m[1][0], m[1][1]);
    }
    fZ = 0.0f;
    return false;
}

bool NiMat3x3::ToEulerAnglesZYX(float& fZ, float& fY, float& fX) const
{
    const auto& m = m_afEntry;
    fY = ClampedASin(m[2][0]);
    if (fY > -NI_HALF_PI && fY < NI_HALF_PI) {
        fZ = -NiFastATan2(m[1][0], m[0][0]);
        fX = -NiFastATan2(m[2][1], m[2][2]);
        return true;
    }
    // Gimbal lock: the whole turn is put in z, signed so that the angles
    // rebuild the matrix.
    if (fY >= NI_HALF_PI) {
        fZ = NiFastATan2(m[0][1], -m[0][2]);
    } else {
        fZ = NiFastATan2(m[0][1], m[0][2]);
    }
    fX = 0.0f;
    return false;
}
