/*
 * Evaluates, edits and streams arrays of float keys whose segments are straight lines or cubic
 * Hermite curves. Bezier keys bring their own tangents, while NiFillDerived computes the tangents
 * of TCB keys from their three shape parameters and their neighbours. That pass must follow a
 * change to TCB keys: NiInsertKey runs it itself, NiLoadKeys leaves it to the caller. Tangents are
 * measured over a whole segment rather than per second, so splitting a segment rescales them.
 */
#include "engine/anim/keys/ni_float_keys.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

// Takes the raw number so that a type cast from a stream can be tested before use. The range tests
// depend on the numeric order of the KI_ enumerators.
bool NiIsKnownKeyInterp(uint32_t uiType, NiKeyContent eContent)
{
    if (eContent == KC_COLOR)
        return uiType == KI_LINEAR;
    if (eContent == KC_ROTATION)
        return uiType >= KI_LINEAR && uiType <= KI_EULER;
    return uiType >= KI_LINEAR && uiType <= KI_TCB;
}

float NiLerp(float fU, float fA, float fB) { return (1.0f - fU) * fA + fU * fB; }

float NiHermiteFloat(float fU, float fP0, float fOut0, float fP1, float fIn1)
{
    float fDelta = fP1 - fP0;
    return fP0 + fU * (fOut0 + fU * ((3.0f * fDelta - (fIn1 + 2.0f * fOut0)) + fU * (fOut0 + fIn1 - 2.0f * fDelta)));
}

NiTcbWeights NiComputeTcbWeights(float fA, float fB, float fTension, float fContinuity, float fBias)
{
    float fH = (1.0f - fTension) * 0.5f;
    float fSum = fA + fB;
    // The scales adapt the tangents to unequal neighbour durations: a = 1 and b = 3 give 0.5 for
    // incoming and 1.5 for outgoing. Keys at one time make the sum 0, and the test avoids that
    // division.
    float fInScale = fSum > 0.0f ? 2.0f * fA / fSum : 1.0f;
    float fOutScale = fSum > 0.0f ? 2.0f * fB / fSum : 1.0f;
    return {fInScale * fH * (1.0f - fContinuity) * (1.0f + fBias), fInScale * fH * (1.0f + fContinuity) * (1.0f - fBias),
            fOutScale * fH * (1.0f + fContinuity) * (1.0f + fBias), fOutScale * fH * (1.0f - fContinuity) * (1.0f - fBias)};
}

float NiInterpolate(float fU, const NiFloatKey& kKey0, const NiFloatKey& kKey1, NiKeyInterp eType)
{
    if (eType == KI_BEZIER || eType == KI_TCB)
        return NiHermiteFloat(fU, kKey0.m_fValue, kKey0.m_fOutTan, kKey1.m_fValue, kKey1.m_fInTan);
    // Types other than Bezier and TCB end here, including KI_NONE.
    return NiLerp(fU, kKey0.m_fValue, kKey1.m_fValue);
}

void NiFillDerived(NiFloatKeys& kKeys)
{
    std::vector<NiFloatKey>& kArray = kKeys.m_kKeys;
    size_t uiCount = kArray.size();
    // Bezier tangents are data and stay untouched. The end keys below read a neighbour, so two
    // keys are the minimum.
    if (kKeys.m_eType != KI_TCB || uiCount < 2)
        return;
    for (size_t k = 0; k < uiCount; ++k) {
        float fValue = kArray[k].m_fValue;
        float fPrev, fNext, fA = 1.0f, fB = 1.0f;
        if (k == 0) {
            // An end key gets a mirrored neighbour, which makes both differences equal. Values 2
            // and 5 give a previous value of -1 and two differences of 3.
            fPrev = 2.0f * fValue - kArray[1].m_fValue;
            fNext = kArray[1].m_fValue;
        } else if (k == uiCount - 1) {
            fPrev = kArray[k - 1].m_fValue;
            fNext = 2.0f * fValue - kArray[k - 1].m_fValue;
        } else {
            fPrev = kArray[k - 1].m_fValue;
            fNext = kArray[k + 1].m_fValue;
            fA = kArray[k].m_fTime - kArray[k - 1].m_fTime;
            fB = kArray[k + 1].m_fTime - kArray[k].m_fTime;
        }
        float fDp = fValue - fPrev, fDn = fNext - fValue;
        NiTcbWeights kW = NiComputeTcbWeights(fA, fB, kArray[k].m_fTension, kArray[k].m_fContinuity, kArray[k].m_fBias);
        // Writing in place is fine because the loop reads only times, values and shape parameters,
        // never a neighbour's tangents.
        kArray[k].m_fInTan = kW.m_fInP * fDp + kW.m_fInN * fDn;
        kArray[k].m_fOutTan = kW.m_fOutP * fDp + kW.m_fOutN * fDn;
    }
}

bool NiKeysEqual(const NiFloatKey& kA, const NiFloatKey& kB, NiKeyInterp eType)
{
    if (kA.m_fTime != kB.m_fTime || kA.m_fValue != kB.m_fValue)
        return false;
    // For TCB these are derived fields, so both arrays must have been through NiFillDerived.
    if (eType == KI_BEZIER || eType == KI_TCB) {
        if (kA.m_fInTan != kB.m_fInTan || kA.m_fOutTan != kB.m_fOutTan)
            return false;
    }
    if (eType == KI_TCB)
        return kA.m_fTension == kB.m_fTension && kA.m_fContinuity == kB.m_fContinuity && kA.m_fBias == kB.m_fBias;
    return true;
}

bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiFloatKeys& kKeys)
{
    // Floats per key in the stream: time and value, plus two tangents for Bezier or three
    // parameters for TCB. A TCB key thus takes 20 bytes.
    uint32_t uiFloats = kKeys.m_eType == KI_BEZIER ? 4 : kKeys.m_eType == KI_TCB ? 5 : 2;
    if (!NiIsKnownKeyInterp(kKeys.m_eType, KC_FLOAT)) {
        kStream.Fail("float keys of an unknown interpolation type");
        return false;
    }
    // Tested before the array is sized, so a damaged count does not cause a huge allocation.
    if (!kStream.CheckCount(uiCount, 4u * uiFloats))
        return false;
    kKeys.m_kKeys.assign(uiCount, NiFloatKey());
    for (NiFloatKey& kKey : kKeys.m_kKeys) {
        kStream.Read(kKey.m_fTime);
        kStream.Read(kKey.m_fValue);
        if (kKeys.m_eType == KI_BEZIER) {
            kStream.Read(kKey.m_fInTan);
            kStream.Read(kKey.m_fOutTan);
        } else if (kKeys.m_eType == KI_TCB) {
            kStream.Read(kKey.m_fTension);
            kStream.Read(kKey.m_fContinuity);
            kStream.Read(kKey.m_fBias);
        }
    }
    return !kStream.Failed();
}

// Must keep the field order of NiLoadKeys. The caller writes count and type; TCB tangents are left
// out because they are recomputed after loading.
void NiSaveKeys(NiObjectStream& kStream, const NiFloatKeys& kKeys)
{
    for (const NiFloatKey& kKey : kKeys.m_kKeys) {
        kStream.Write(kKey.m_fTime);
        kStream.Write(kKey.m_fValue);
        if (kKeys.m_eType == KI_BEZIER) {
            kStream.Write(kKey.m_fInTan);
            kStream.Write(kKey.m_fOutTan);
        } else if (kKeys.m_eType == KI_TCB) {
            kStream.Write(kKey.m_fTension);
            kStream.Write(kKey.m_fContinuity);
            kStream.Write(kKey.m_fBias);
        }
    }
}

bool NiInsertKey(float fTime, NiFloatKeys& kKeys)
{
    uint32_t uiIndex = 0;
    std::vector<NiFloatKey>& kArray = kKeys.m_kKeys;
    if (!NiFindKeyByTime(fTime, kArray, uiIndex))
        return false;
    NiFloatKey kNew;
    kNew.m_fTime = fTime;
    // Sampled while the array still holds the old curve.
    kNew.m_fValue = NiKeyValueAt(fTime, kKeys);
    // Only a time between two keys splits a segment and needs tangent work.
    bool bInside = uiIndex > 0 && uiIndex < kArray.size();
    if (kKeys.m_eType == KI_BEZIER && bInside) {
        NiFloatKey& kPrev = kArray[uiIndex - 1];
        NiFloatKey& kNext = kArray[uiIndex];
        float fSpan = kNext.m_fTime - kPrev.m_fTime;
        float fS = fTime - kPrev.m_fTime;
        float fU = fS / fSpan;
        // Derivative of the Hermite segment at u, per second.
        float fDelta = kNext.m_fValue - kPrev.m_fValue;
        // The square and cube factors of NiHermiteFloat, needed here for the slope.
        float fC2 = 3.0f * fDelta - (kNext.m_fInTan + 2.0f * kPrev.m_fOutTan);
        float fC3 = kPrev.m_fOutTan + kNext.m_fInTan - 2.0f * fDelta;
        float fD = (kPrev.m_fOutTan + fU * (2.0f * fC2 + 3.0f * fU * fC3)) / fSpan;
        // The slope per second times each part's duration gives its tangent. Splitting 0 to 4 at 1
        // with slope 2 gives 2 incoming and 6 outgoing.
        kNew.m_fInTan = fS * fD;
        kNew.m_fOutTan = (kNext.m_fTime - fTime) * fD;
        // The neighbours' tangents shrink with their shortened segments, here to a quarter and
        // three quarters in the same example. This must follow the slope, which uses the old
        // tangents.
        kPrev.m_fOutTan *= fU;
        kNext.m_fInTan *= (kNext.m_fTime - fTime) / fSpan;
    }
    kArray.insert(kArray.begin() + uiIndex, kNew);
    if (kKeys.m_kKeys.size() == 1 && kKeys.m_eType == KI_NONE)
        kKeys.m_eType = KI_LINEAR;
    // For TCB this also changes the neighbours' tangents, as they now have a new adjacent key.
    NiFillDerived(kKeys);
    return true;
}

// The unused parameter selects the overload for the array templates, which call this for an empty
// array.
float NiDefaultKeyValue(const NiFloatKeys&) { return 0.0f; }
