/*
 * Converts unit quaternions to and from angle-axis and matrix form, and interpolates between them.
 * BlendFast is the base of the interpolation: it warps the parameter, mixes linearly, then
 * rescales with FastNormalize. Squad stacks three such blends, with control points that
 * Intermediate builds from Times, Log and Exp. Nearly everything here expects unit input, and only
 * FastNormalize restores length.
 */
#include "engine/core/math/ni_quat.h"

#include "engine/core/math/ni_numeric.h"

#include <cmath>
#include <initializer_list>

NiQuat NiQuat::Times(const NiQuat& q) const
{
    // The order matters: as rotations of column vectors, q acts first and this one second.
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
}

void NiQuat::FromAngleAxis(float fAngle, const NiVec3& kAxis)
{
    const float fHalf = fAngle * 0.5f;
    const float fSin = std::sin(fHalf);
    w = std::cos(fHalf);
    x = fSin * kAxis.x;
    y = fSin * kAxis.y;
    z = fSin * kAxis.z;
}

void NiQuat::ToAngleAxis(float& fAngle, NiVec3& kAxis) const
{
    const float fLength = std::sqrt(x * x + y * y + z * z);
    // Near zero rotation the axis can't be recovered, so angle and axis are both zero.
    // FromAngleAxis turns that pair back into the identity.
    if (fLength < 0.001f) {
        fAngle = 0.0f;
        kAxis = NiVec3::ZERO;
        return;
    }
    fAngle = 2.0f * NiACos(w);
    kAxis = NiVec3(x / fLength, y / fLength, z / fLength);
}

void NiQuat::FromRotation(const NiMat3x3& kRotation)
{
    const auto& m = kRotation.m_afEntry;
    const float fTrace = m[0][0] + m[1][1] + m[2][2];
    // A positive trace means w is above one half, so dividing by the root is well conditioned. The
    // identity has trace 3, root 2, w = 1 and fS = 0.25.
    if (fTrace > 0.0f) {
        const float fRoot = std::sqrt(fTrace + 1.0f);
        w = fRoot / 2.0f;
        const float fS = 0.5f / fRoot;
        x = (m[2][1] - m[1][2]) * fS;
        y = (m[0][2] - m[2][0]) * fS;
        z = (m[1][0] - m[0][1]) * fS;
        return;
    }
    // Otherwise the largest diagonal entry picks the component to solve first, which keeps the
    // root away from zero; j and k follow i cyclically. A half turn about x has diagonal (1, -1,
    // -1), so i = 0, the root is 2, x = 1 and w = 0.
    static constexpr int s_aiNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0]) {
        i = 1;
    }
    if (m[2][2] > m[i][i]) {
        i = 2;
    }
    const int j = s_aiNext[i];
    const int k = s_aiNext[j];
    const float fRoot = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
    float afVec[3];
    afVec[i] = fRoot / 2.0f;
    const float fS = 0.5f / fRoot;
    w = (m[k][j] - m[j][k]) * fS;
    afVec[j] = (m[j][i] + m[i][j]) * fS;
    afVec[k] = (m[k][i] + m[i][k]) * fS;
    x = afVec[0];
    y = afVec[1];
    z = afVec[2];
}

NiMat3x3 NiQuat::ToRotation() const
{
    return NiMat3x3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),
                    2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),
                    2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
}

// The vector part becomes the axis times half the rotation angle, with w = 0. For a tiny sine the
// factor is 1, which avoids 0 / 0.
NiQuat NiQuat::Log() const
{
    const float fAngle = NiACos(w);
    const float fSin = std::sin(fAngle);
    const float fFactor = std::fabs(fSin) < 0.001f ? 1.0f : fAngle / fSin;
    return {0.0f, fFactor * x, fFactor * y, fFactor * z};
}

// Undoes Log: the vector's length is the half angle. A zero vector takes factor 1 and gives the
// identity.
NiQuat NiQuat::Exp() const
{
    const float fAngle = std::sqrt(x * x + y * y + z * z);
    const float fSin = std::sin(fAngle);
    const float fFactor = std::fabs(fSin) < 0.001f ? 1.0f : fSin / fAngle;
    return {std::cos(fAngle), fFactor * x, fFactor * y, fFactor * z};
}

namespace {

constexpr float kNormCenter = 0.9590659737586975f;
constexpr float kNormGain = 1.000311017036438f;

// The Newton step's two factors, computed once as floats.
struct NormalizeFactors {
    float fK1;
    float fK2;
};

const NormalizeFactors& GetNormalizeFactors()
{
    static const NormalizeFactors s_kFactors{
        kNormGain / std::sqrt(kNormCenter),
        -0.5f * kNormGain / (kNormCenter * std::sqrt(kNormCenter))};
    return s_kFactors;
}

}  // namespace

void NiQuat::FastNormalize()
{
    const float kNormK1 = GetNormalizeFactors().fK1;
    const float kNormK2 = GetNormalizeFactors().fK2;
    const float fLength2 = w * w + x * x + y * y + z * z;
    // The factor is a straight-line estimate of 1 / sqrt(fLength2) around kNormCenter. A squared
    // length of 1 gives about 0.9996, so even unit input changes slightly. Shorter input strays
    // further from the line and gets one or two more steps.
    float f = kNormK1 + kNormK2 * (fLength2 - kNormCenter);
    if (fLength2 <= 0.9152119755744934f) {
        f = f * (kNormK1 + kNormK2 * (fLength2 * f * f - kNormCenter));
        if (fLength2 <= 0.6521196961402893f) {
            f = f * (kNormK1 + kNormK2 * (fLength2 * f * f - kNormCenter));
        }
    }
    w *= f;
    x *= f;
    y *= f;
    z *= f;
}

NiQuat NiQuat::BlendFast(float t, const NiQuat& p, const NiQuat& q)
{
    const float fDot = p.Dot(q);
    // The wider the angle between p and q, the smaller the dot product and the stronger the
    // correction fM.
    const float fK = 1.0f - 0.8227968811988831f * fDot;
    const float fM = 0.5854921936988831f * fK * fK;
    float fT;
    // The correction vanishes at t = 0, 0.5 and 1, and the upper half mirrors the lower. With fDot
    // = 0 and t = 0.25, fT is about 0.305.
    if (t <= 0.5f) {
        fT = t * (1.0f + fM * (t * (2.0f * t - 3.0f) + 1.0f));
    } else {
        const float u = 1.0f - t;
        fT = 1.0f - u * (1.0f + fM * (u * (2.0f * u - 3.0f) + 1.0f));
    }
    NiQuat kResult = p.Plus(q.Minus(p).Scaled(fT));
    kResult.FastNormalize();
    return kResult;
}

NiQuat NiQuat::Squad(float t, const NiQuat& p, const NiQuat& a, const NiQuat& b, const NiQuat& q)
{
    // The outer weight is 0 at both ends and peaks at 0.5 for t = 0.5, so the curve starts at p,
    // ends at q and only leans towards a and b between.
    return BlendFast(2.0f * t * (1.0f - t), BlendFast(t, p, q), BlendFast(t, a, b));
}

NiQuat NiQuat::Intermediate(const NiQuat& q0, const NiQuat& q1, const NiQuat& q2)
{
    const NiQuat kInverse = q1.Conjugate();
    // Both neighbours are expressed relative to q1. If they lie evenly on either side, their logs
    // cancel and the control point is q1 itself.
    const NiQuat kSum = kInverse.Times(q0).Log().Plus(kInverse.Times(q2).Log());
    return q1.Times(kSum.Scaled(-0.25f).Exp());
}

void NiQuat::SnapTinyComponents()
{
    for (float* pfValue : {&w, &x, &y, &z}) {
        if (*pfValue != 0.0f && std::fabs(*pfValue) <= 1e-8f) {
            *pfValue = 0.0f;
        }
    }
}
