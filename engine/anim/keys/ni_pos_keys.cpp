/*
 * Evaluates position curves with their first and second derivatives, and edits, compares and
 * streams their keys. Each cubic segment keeps its polynomial factors in its starting key, and
 * evaluation reads those instead of the end key's tangent. NiFillDerived must therefore run after
 * a change to a value, tangent or time; NiInsertKey does so itself, while NiLoadKeys leaves it to
 * the caller. The curvature and frame functions build on the two derivatives.
 */
#include "engine/anim/keys/ni_pos_keys.h"

#include <cmath>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

constexpr uint32_t kCurvatureSamples = 20;
// Steps times samples must stay 1, so that the samples run from the start of a segment to its end.
constexpr float kCurvatureStep = 0.05f;

bool IsCubic(NiKeyInterp eType) { return eType == KI_BEZIER || eType == KI_TCB; }

void FillCoefficients(std::vector<NiPosKey>& kArray)
{
    // Adding 1 on the left keeps an empty array from wrapping the unsigned size. The last key
    // starts no segment, so its factors are not set.
    for (size_t i = 0; i + 1 < kArray.size(); ++i) {
        NiVec3 kDelta = kArray[i + 1].m_kValue - kArray[i].m_kValue;
        const NiVec3& kOut = kArray[i].m_kOutTan;
        const NiVec3& kIn = kArray[i + 1].m_kInTan;
        // m_kA is the factor of u squared and m_kB that of u cubed. On one axis, a difference of
        // 10 with zero tangents gives 30 and -20, and so 7.5 - 2.5 = 5 at u = 0.5.
        kArray[i].m_kA = kDelta * 3.0f - kOut * 2.0f - kIn;
        kArray[i].m_kB = kOut + kIn - kDelta * 2.0f;
    }
}

// Needs at least two keys, which NiFillDerived ensures, because the first key reads its successor.
void FillTcbTangents(std::vector<NiPosKey>& kArray)
{
    size_t uiCount = kArray.size();
    for (size_t k = 0; k < uiCount; ++k) {
        NiPosKey& kKey = kArray[k];
        NiVec3 kPrev, kNext;
        float fA = 1.0f, fB = 1.0f;
        if (k == 0) {
            // Mirroring the only neighbour makes both differences equal. Two keys with zero shape
            // parameters thus get tangents equal to their difference, which is a straight line.
            kPrev = kKey.m_kValue * 2.0f - kArray[1].m_kValue;
            kNext = kArray[1].m_kValue;
        } else if (k == uiCount - 1) {
            kPrev = kArray[k - 1].m_kValue;
            kNext = kKey.m_kValue * 2.0f - kArray[k - 1].m_kValue;
        } else {
            kPrev = kArray[k - 1].m_kValue;
            kNext = kArray[k + 1].m_kValue;
            // Only inner keys have a real duration on both sides; the ends keep 1 and 1, which
            // leaves their tangents unscaled.
            fA = kKey.m_fTime - kArray[k - 1].m_fTime;
            fB = kArray[k + 1].m_fTime - kKey.m_fTime;
        }
        NiTcbWeights kW = NiComputeTcbWeights(fA, fB, kKey.m_fTension, kKey.m_fContinuity, kKey.m_fBias);
        NiVec3 kDp = kKey.m_kValue - kPrev;
        NiVec3 kDn = kNext - kKey.m_kValue;
        kKey.m_kInTan = kDp * kW.m_fInP + kDn * kW.m_fInN;
        kKey.m_kOutTan = kDp * kW.m_fOutP + kDn * kW.m_fOutN;
    }
}

}  // namespace

NiVec3 NiInterpolate(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType)
{
    // The second key is not used here, so the first must hold factors for exactly this pair. At u
    // = 1 the sum reaches the second key's value.
    if (IsCubic(eType))
        return kKey0.m_kValue + (kKey0.m_kOutTan + (kKey0.m_kA + kKey0.m_kB * fU) * fU) * fU;
    // Without a type the result is zero, even when the keys hold values; the float version
    // interpolates linearly instead.
    if (eType == KI_NONE)
        return NiVec3::ZERO;
    return kKey0.m_kValue * (1.0f - fU) + kKey1.m_kValue * fU;
}

NiVec3 NiFirstDerivative(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType)
{
    // The slope is per unit of u, not per second; divide by the segment's duration to convert it.
    if (IsCubic(eType))
        return kKey0.m_kOutTan + (kKey0.m_kA * 2.0f + kKey0.m_kB * (3.0f * fU)) * fU;
    if (eType == KI_NONE)
        return NiVec3::ZERO;
    return kKey1.m_kValue - kKey0.m_kValue;
}

NiVec3 NiSecondDerivative(float fU, const NiPosKey& kKey0, const NiPosKey&, NiKeyInterp eType)
{
    if (IsCubic(eType))
        return kKey0.m_kA * 2.0f + kKey0.m_kB * (6.0f * fU);
    return NiVec3::ZERO;
}

float NiMaxCurvature(const NiPosKeys& kKeys)
{
    // Straight segments do not bend, and fewer than two keys form no segment.
    if (!IsCubic(kKeys.m_eType) || kKeys.m_kKeys.size() < 2)
        return 0.0f;
    float fMax = 0.0f;
    for (size_t i = 0; i + 1 < kKeys.m_kKeys.size(); ++i) {
        for (uint32_t s = 0; s <= kCurvatureSamples; ++s) {
            float fU = static_cast<float>(s) * kCurvatureStep;
            NiVec3 kD1 = NiFirstDerivative(fU, kKeys.m_kKeys[i], kKeys.m_kKeys[i + 1], kKeys.m_eType);
            NiVec3 kD2 = NiSecondDerivative(fU, kKeys.m_kKeys[i], kKeys.m_kKeys[i + 1], kKeys.m_eType);
            float fSpeed2 = kD1.SqrLength();
            // Where the curve stands still there is no direction, and the division below would be
            // by zero.
            if (fSpeed2 <= 0.0f)
                continue;
            float fBend = kD1.Cross(kD2).Length() / fSpeed2;
            if (fBend > fMax)
                fMax = fBend;
        }
    }
    return fMax;
}

void NiComputeFrenetFrame(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType,
                          NiVec3& kTangent, NiVec3& kNormal, NiVec3& kBinormal, float& fCurvature)
{
    NiVec3 kD1 = NiFirstDerivative(fU, kKey0, kKey1, eType);
    NiVec3 kD2 = NiSecondDerivative(fU, kKey0, kKey1, eType);
    float fSpeed2 = kD1.SqrLength();
    // A curve at rest has no tangent, so a fixed frame of perpendicular unit axes is returned.
    if (fSpeed2 <= 0.0f) {
        kTangent = NiVec3::UNIT_X;
        kNormal = NiVec3(0.0f, -1.0f, 0.0f);
        kBinormal = kTangent.Cross(kNormal);
        fCurvature = 0.0f;
        return;
    }
    kTangent = kD1 / std::sqrt(fSpeed2);
    fCurvature = kD1.Cross(kD2).Length() / fSpeed2;
    if (fCurvature > 1e-6f) {
        // This keeps the part of the second derivative perpendicular to the tangent. For (2,0,0)
        // and (3,4,0) it is (12,16,0) - (12,0,0) = (0,16,0).
        kNormal = kD2 * fSpeed2 - kD1 * kD1.Dot(kD2);
    } else {
        fCurvature = 0.0f;
        // On a straight piece that part vanishes, so some perpendicular is built from the tangent.
        // The first choice would be a near-zero vector for a tangent along z, hence the second,
        // which turns (0,0,1) into (0,-1,0).
        if (std::fabs(kTangent.x) > 1e-6f || std::fabs(kTangent.y) > 1e-6f)
            kNormal = NiVec3(kTangent.y, -kTangent.x, 0.0f);
        else
            kNormal = NiVec3(0.0f, -kTangent.z, kTangent.y);
    }
    // Must come before the cross product, which has unit length only if both inputs do.
    kNormal.Unitize();
    kBinormal = kTangent.Cross(kNormal);
}

void NiFillDerived(NiPosKeys& kKeys)
{
    // Tangents come first because the factors are computed from them. Bezier keys already have
    // theirs and need only the second step.
    if (kKeys.m_eType == KI_TCB && kKeys.m_kKeys.size() >= 2)
        FillTcbTangents(kKeys.m_kKeys);
    if (IsCubic(kKeys.m_eType))
        FillCoefficients(kKeys.m_kKeys);
}

bool NiKeysEqual(const NiPosKey& kA, const NiPosKey& kB, NiKeyInterp eType)
{
    if (kA.m_fTime != kB.m_fTime || !(kA.m_kValue == kB.m_kValue))
        return false;
    if (IsCubic(eType) && (!(kA.m_kInTan == kB.m_kInTan) || !(kA.m_kOutTan == kB.m_kOutTan)))
        return false;
    // TCB keys also compare the derived factors, so both arrays must have been filled the same
    // way.
    if (eType == KI_TCB)
        return kA.m_fTension == kB.m_fTension && kA.m_fContinuity == kB.m_fContinuity && kA.m_fBias == kB.m_fBias &&
               kA.m_kA == kB.m_kA && kA.m_kB == kB.m_kB;
    return true;
}

bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiPosKeys& kKeys)
{
    if (!NiIsKnownKeyInterp(kKeys.m_eType, KC_POSITION)) {
        kStream.Fail("position keys of an unknown interpolation type");
        return false;
    }
    // Time and position make 4 floats; Bezier adds two vectors for 10, TCB three parameters for 7.
    uint32_t uiFloats = kKeys.m_eType == KI_BEZIER ? 10 : kKeys.m_eType == KI_TCB ? 7 : 4;
    if (!kStream.CheckCount(uiCount, 4u * uiFloats))
        return false;
    kKeys.m_kKeys.assign(uiCount, NiPosKey());
    for (NiPosKey& kKey : kKeys.m_kKeys) {
        kStream.Read(kKey.m_fTime);
        kKey.m_kValue.Read(kStream);
        if (kKeys.m_eType == KI_BEZIER) {
            kKey.m_kInTan.Read(kStream);
            kKey.m_kOutTan.Read(kStream);
        } else if (kKeys.m_eType == KI_TCB) {
            kStream.Read(kKey.m_fTension);
            kStream.Read(kKey.m_fContinuity);
            kStream.Read(kKey.m_fBias);
        }
    }
    // Single reads are not checked; a failure in any of them shows here.
    return !kStream.Failed();
}

// Mirrors the field order of NiLoadKeys. The polynomial factors and TCB tangents are not written,
// since NiFillDerived restores them.
void NiSaveKeys(NiObjectStream& kStream, const NiPosKeys& kKeys)
{
    for (const NiPosKey& kKey : kKeys.m_kKeys) {
        kStream.Write(kKey.m_fTime);
        kKey.m_kValue.Write(kStream);
        if (kKeys.m_eType == KI_BEZIER) {
            kKey.m_kInTan.Write(kStream);
            kKey.m_kOutTan.Write(kStream);
        } else if (kKeys.m_eType == KI_TCB) {
            kStream.Write(kKey.m_fTension);
            kStream.Write(kKey.m_fContinuity);
            kStream.Write(kKey.m_fBias);
        }
    }
}

bool NiInsertKey(float fTime, NiPosKeys& kKeys)
{
    std::vector<NiPosKey>& kArray = kKeys.m_kKeys;
    uint32_t uiIndex = 0;
    if (!NiFindKeyByTime(fTime, kArray, uiIndex))
        return false;
    NiPosKey kNew;
    kNew.m_fTime = fTime;
    // Must precede the insertion, as it samples the old curve.
    kNew.m_kValue = NiKeyValueAt(fTime, kKeys);
    if (kKeys.m_eType == KI_BEZIER && uiIndex > 0 && uiIndex < kArray.size()) {
        NiPosKey& kPrev = kArray[uiIndex - 1];
        NiPosKey& kNext = kArray[uiIndex];
        float fSpan = kNext.m_fTime - kPrev.m_fTime;
        float fS = fTime - kPrev.m_fTime;
        // Uses the factors stored in the previous key, so they must be up to date on entry.
        // Dividing by the span turns the slope into one per second.
        NiVec3 kD = NiFirstDerivative(fS / fSpan, kPrev, kNext, KI_BEZIER) / fSpan;
        kNew.m_kInTan = kD * fS;
        kNew.m_kOutTan = kD * (kNext.m_fTime - fTime);
        // Both neighbours now border shorter segments: a split at 1 between times 0 and 4 leaves
        // 1/4 of this tangent and 3/4 of the next one. Doing it before the slope is taken would
        // change the curve.
        kPrev.m_kOutTan *= fS / fSpan;
        kNext.m_kInTan *= (kNext.m_fTime - fTime) / fSpan;
    }
    kArray.insert(kArray.begin() + uiIndex, kNew);
    // With KI_NONE, NiInterpolate would return zero and ignore the new key.
    if (kKeys.m_eType == KI_NONE)
        kKeys.m_eType = KI_LINEAR;
    // The split segment's stored factors describe the old span and must be rebuilt.
    NiFillDerived(kKeys);
    return true;
}

NiVec3 NiDefaultKeyValue(const NiPosKeys&) { return NiVec3::ZERO; }
