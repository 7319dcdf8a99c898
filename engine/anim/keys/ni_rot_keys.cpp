/*
 * Loads, saves, samples, edits and compares arrays of rotation keys. An array of type KI_EULER
 * holds its data in three float channels, so it is treated apart from the quaternion types and
 * each channel goes to the float-key routines. The quaternions m_kA and m_kB are derived and not
 * saved, so NiFillDerived has to run on quaternion keys after a load or a change and before Bezier
 * or TCB sampling. Sampling finds the segment around a time and blends its two keys.
 */
#include "engine/anim/keys/ni_rot_keys.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

// The axes (0 X, 1 Y, 2 Z) of each order, applied first to last.
constexpr uint8_t kAxisOrders[9][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1},
                                       {2, 1, 0}, {0, 1, 0}, {1, 2, 1}, {2, 0, 2}};
// Upper limit for the key count of one Euler channel, tested in addition to the stream's own count
// check.
constexpr uint32_t kMaxEulerKeysPerChannel = 0x00FFFFFF;

// Negates keys so that neighbours lie in the same half of quaternion space. q and -q are the same
// rotation, but blending between opposite signs would take the long way round.
void AlignSigns(std::vector<NiRotKey>& kArray)
{
    // Runs front to back because each key is compared with its already corrected predecessor: for
    // q, -q, q the second is flipped and the third then stays.
    for (size_t k = 1; k < kArray.size(); ++k)
        if (kArray[k - 1].m_kValue.Dot(kArray[k].m_kValue) < 0.0f)
            kArray[k].m_kValue = kArray[k].m_kValue.Negated();
    // w is the cosine of half the rotation angle, so a value that rounding pushed past 1 or -1 has
    // no angle.
    for (NiRotKey& kKey : kArray) {
        if (kKey.m_kValue.w > 1.0f)
            kKey.m_kValue.w = 1.0f;
        else if (kKey.m_kValue.w < -1.0f)
            kKey.m_kValue.w = -1.0f;
    }
}

// Sets m_kA, the squad control point of each key, from the key and its two neighbours. An end key
// stands in for its own missing neighbour; a lone key has no segment and is left as it is.
void FillBezier(std::vector<NiRotKey>& kArray)
{
    size_t uiCount = kArray.size();
    if (uiCount < 2)
        return;
    for (size_t k = 0; k < uiCount; ++k) {
        const NiQuat& kPrev = kArray[k == 0 ? 0 : k - 1].m_kValue;
        const NiQuat& kNext = kArray[k + 1 < uiCount ? k + 1 : uiCount - 1].m_kValue;
        kArray[k].m_kA = NiQuat::Intermediate(kPrev, kArray[k].m_kValue, kNext);
    }
}

// Derives the outgoing control m_kA and the incoming control m_kB from tension, continuity and
// bias. Signs must already be aligned, since the logarithms measure the rotation from one key to
// the next.
void FillTcb(std::vector<NiRotKey>& kArray)
{
    size_t uiCount = kArray.size();
    if (uiCount < 2)
        return;
    for (size_t k = 0; k < uiCount; ++k) {
        NiRotKey& kKey = kArray[k];
        const NiRotKey& kPrev = kArray[k == 0 ? 0 : k - 1];
        const NiRotKey& kNext = kArray[k + 1 < uiCount ? k + 1 : uiCount - 1];
        // At the first key kPrev is the key itself, so kLp is the log of no rotation; the same
        // holds for kLn at the last key.
        NiQuat kLp = kPrev.m_kValue.Conjugate().Times(kKey.m_kValue).Log();
        NiQuat kLn = kKey.m_kValue.Conjugate().Times(kNext.m_kValue).Log();
        float fSpan = kNext.m_fTime - kPrev.m_fTime;
        // Weights the tangents for uneven spacing: for times 0, 1 and 4 the middle key gets fFp
        // 0.25 and fFn 0.75. Equal times would divide by zero, hence the even split.
        float fFp = fSpan > 0.0f ? (kKey.m_fTime - kPrev.m_fTime) / fSpan : 0.5f;
        float fFn = fSpan > 0.0f ? (kNext.m_fTime - kKey.m_fTime) / fSpan : 0.5f;
        float fT = 1.0f - kKey.m_fTension, fC = kKey.m_fContinuity, fB = kKey.m_fBias;
        // With even spacing and all three parameters 0, kOut and kIn both come to (kLp - kLn) / 4,
        // so the curve passes smoothly through the key. Tension 1 makes fT 0 and removes the
        // tangent.
        NiQuat kOut = kLp.Scaled(fFp * fT * (1.0f + fC) * (1.0f + fB))
                          .Plus(kLn.Scaled(fFp * fT * (1.0f - fC) * (1.0f - fB)))
                          .Minus(kLn)
                          .Scaled(0.5f);
        NiQuat kIn = kLp.Minus(kLp.Scaled(fFn * fT * (1.0f - fC) * (1.0f + fB)))
                         .Minus(kLn.Scaled(fFn * fT * (1.0f + fC) * (1.0f - fB)))
                         .Scaled(0.5f);
        kKey.m_kA = kKey.m_kValue.Times(kOut.Exp());
        kKey.m_kB = kKey.m_kValue.Times(kIn.Exp());
    }
}

// Reads the axis order and then three channels, each a count followed, if it is not 0, by a type
// and the keys. This layout must match the Euler branch of NiSaveKeys.
bool LoadEuler(NiObjectStream& kStream, NiEulerRotation& kEuler)
{
    kStream.Read(kEuler.m_uiAxisOrder);
    if (kEuler.m_uiAxisOrder >= 9) {
        kStream.Fail("an Euler rotation of an unknown axis order");
        return false;
    }
    for (NiEulerChannel& kChannel : kEuler.m_akChannels) {
        // Drops old keys and the old hint, so a channel with count 0 ends up in its default state.
        kChannel = NiEulerChannel();
        uint32_t uiCount = 0;
        if (!kStream.ReadCount(uiCount, 8) || uiCount > kMaxEulerKeysPerChannel)
            return false;
        if (uiCount == 0)
            continue;
        uint32_t uiType = 0;
        kStream.Read(uiType);
        NiFloatKeys kKeys;
        kKeys.m_eType = static_cast<NiKeyInterp>(uiType);
        if (!NiLoadKeys(kStream, uiCount, kKeys))
            return false;
        // The channel's derived values are filled here, before its keys are moved out of the
        // temporary array.
        NiFillDerived(kKeys);
        kChannel.m_eType = kKeys.m_eType;
        kChannel.m_kKeys = std::move(kKeys.m_kKeys);
    }
    return true;
}

// Returns a copy of the channel in the form the float-key routines take. Edits to it reach the
// channel only if the caller moves the keys back; the hint is not carried over.
NiFloatKeys ChannelKeys(const NiEulerChannel& kChannel)
{
    NiFloatKeys kKeys;
    kKeys.m_eType = kChannel.m_eType;
    kKeys.m_kKeys = kChannel.m_kKeys;
    return kKeys;
}

}  // namespace

// Blends two neighbouring keys, with fU the fraction of the way from kKey0 to kKey1. Bezier and
// TCB need their derived controls filled.
NiQuat NiInterpolate(float fU, const NiRotKey& kKey0, const NiRotKey& kKey1, NiKeyInterp eType)
{
    switch (eType) {
    case KI_LINEAR:
        return NiQuat::BlendFast(fU, kKey0.m_kValue, kKey1.m_kValue);
    case KI_BEZIER:
        return NiQuat::Squad(fU, kKey0.m_kValue, kKey0.m_kA, kKey1.m_kA, kKey1.m_kValue);
    case KI_TCB:
        // A TCB segment leaves kKey0 by its outgoing control and reaches kKey1 by its incoming
        // one, while a Bezier key has one control for both sides.
        return NiQuat::Squad(fU, kKey0.m_kValue, kKey0.m_kA, kKey1.m_kB, kKey1.m_kValue);
    default:
        return NiQuat::IDENTITY;
    }
}

// afAngles is indexed by axis, not by position in the order. Order 3 is Y, X, Z, so the product is
// Z * X * Y, with the first rotation rightmost.
NiQuat NiEulerToQuat(uint32_t uiAxisOrder, const float afAngles[3])
{
    static const NiVec3 akAxes[3] = {NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z};
    NiQuat akRot[3];
    for (int i = 0; i < 3; ++i)
        akRot[i].FromAngleAxis(afAngles[i], akAxes[i]);
    // An order outside the table falls back to X, Y, Z. In orders 6 to 8 one axis is absent, so
    // its angle has no effect: order 6 ignores Z.
    const uint8_t* pucOrder = kAxisOrders[uiAxisOrder < 9 ? uiAxisOrder : 0];
    // A channel whose axis repeats (orders 6 to 8) contributes once per use.
    return akRot[pucOrder[2]].Times(akRot[pucOrder[1]]).Times(akRot[pucOrder[0]]);
}

// Samples each channel with its own hint and composes the angles. A channel without keys
// contributes an angle of 0.
NiQuat NiInterpEuler(float fTime, NiEulerRotation& kEuler)
{
    float afAngles[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        NiEulerChannel& kChannel = kEuler.m_akChannels[i];
        if (kChannel.m_kKeys.empty())
            continue;
        NiFloatKeys kView;
        kView.m_eType = kChannel.m_eType;
        // Swapping lends the keys to the float routine without copying them on each sample. They
        // must be swapped back afterwards, or the channel would be left empty.
        kView.m_kKeys.swap(kChannel.m_kKeys);
        afAngles[i] = NiInterpKeys(fTime, kView, kChannel.m_uiHint);
        kView.m_kKeys.swap(kChannel.m_kKeys);
    }
    return NiEulerToQuat(kEuler.m_uiAxisOrder, afAngles);
}

// Recomputes what follows from the key values. For quaternion keys this may also negate m_kValue,
// which leaves the rotation unchanged.
void NiFillDerived(NiRotKeys& kKeys)
{
    if (kKeys.m_eType == KI_EULER) {
        for (NiEulerChannel& kChannel : kKeys.m_kEuler.m_akChannels) {
            NiFloatKeys kView;
            kView.m_eType = kChannel.m_eType;
            kView.m_kKeys.swap(kChannel.m_kKeys);
            NiFillDerived(kView);
            kView.m_kKeys.swap(kChannel.m_kKeys);
        }
        return;
    }
    // Must come before the controls are built, because they depend on the signs of neighbouring
    // keys.
    AlignSigns(kKeys.m_kKeys);
    if (kKeys.m_eType == KI_BEZIER)
        FillBezier(kKeys.m_kKeys);
    else if (kKeys.m_eType == KI_TCB)
        FillTcb(kKeys.m_kKeys);
}

// Compares only the fields that the interpolation type uses; for linear keys these are the time
// and value.
bool NiKeysEqual(const NiRotKey& kA, const NiRotKey& kB, NiKeyInterp eType)
{
    if (kA.m_fTime != kB.m_fTime || !(kA.m_kValue == kB.m_kValue))
        return false;
    if (eType == KI_BEZIER)
        return kA.m_kA == kB.m_kA;
    if (eType == KI_TCB)
        return kA.m_fTension == kB.m_fTension && kA.m_fContinuity == kB.m_fContinuity && kA.m_fBias == kB.m_fBias &&
               kA.m_kA == kB.m_kA && kA.m_kB == kB.m_kB;
    return true;
}

// Channel hints do not take part, so two rotations sampled at different times can still be equal.
bool NiKeysEqual(const NiEulerRotation& kA, const NiEulerRotation& kB)
{
    if (kA.m_uiAxisOrder != kB.m_uiAxisOrder)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!NiKeyArraysEqual(ChannelKeys(kA.m_akChannels[i]), ChannelKeys(kB.m_akChannels[i])))
            return false;
    return true;
}

// The caller sets kKeys.m_eType beforehand. Quaternion keys come back without derived controls.
bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiRotKeys& kKeys)
{
    if (!NiIsKnownKeyInterp(kKeys.m_eType, KC_ROTATION)) {
        kStream.Fail("rotation keys of an unknown interpolation type");
        return false;
    }
    if (kKeys.m_eType == KI_EULER) {
        // One Euler key carries the whole rotation.
        if (uiCount != 1) {
            kStream.Fail("Euler rotation keys with a count other than one");
            return false;
        }
        // A placeholder key keeps the array's count at one; the real data goes to m_kEuler.
        kKeys.m_kKeys.assign(1, NiRotKey());
        return LoadEuler(kStream, kKeys.m_kEuler);
    }
    // A key takes 20 bytes, 4 for the time and 16 for the quaternion, and TCB adds three floats to
    // make 32. The check comes before the array is allocated.
    if (!kStream.CheckCount(uiCount, kKeys.m_eType == KI_TCB ? 32 : 20))
        return false;
    kKeys.m_kKeys.assign(uiCount, NiRotKey());
    for (NiRotKey& kKey : kKeys.m_kKeys) {
        kStream.Read(kKey.m_fTime);
        kKey.m_kValue.Read(kStream);
        if (kKeys.m_eType == KI_TCB) {
            kStream.Read(kKey.m_fTension);
            kStream.Read(kKey.m_fContinuity);
            kStream.Read(kKey.m_fBias);
        }
    }
    // Single reads are not tested, so a failure in the loop shows up here.
    return !kStream.Failed();
}

// Writes neither the array's type nor its key count, which NiLoadKeys likewise expects from its
// caller.
void NiSaveKeys(NiObjectStream& kStream, const NiRotKeys& kKeys)
{
    if (kKeys.m_eType == KI_EULER) {
        kStream.Write(kKeys.m_kEuler.m_uiAxisOrder);
        for (const NiEulerChannel& kChannel : kKeys.m_kEuler.m_akChannels) {
            kStream.Write(static_cast<uint32_t>(kChannel.m_kKeys.size()));
            if (kChannel.m_kKeys.empty())
                continue;
            kStream.Write(static_cast<uint32_t>(kChannel.m_eType));
            NiSaveKeys(kStream, ChannelKeys(kChannel));
        }
        return;
    }
    for (const NiRotKey& kKey : kKeys.m_kKeys) {
        kStream.Write(kKey.m_fTime);
        NiQuat kValue = kKey.m_kValue;
        kValue.Write(kStream);
        if (kKeys.m_eType == KI_TCB) {
            kStream.Write(kKey.m_fTension);
            kStream.Write(kKey.m_fContinuity);
            kStream.Write(kKey.m_fBias);
        }
    }
}

// Adds a key that takes the value the curve already has at that time. Returns false if nothing was
// inserted; for Euler, one changed channel is enough for true.
bool NiInsertKey(float fTime, NiRotKeys& kKeys)
{
    if (kKeys.m_eType == KI_EULER) {
        if (kKeys.m_kKeys.empty())
            kKeys.m_kKeys.assign(1, NiRotKey());
        bool bInserted = false;
        for (NiEulerChannel& kChannel : kKeys.m_kEuler.m_akChannels) {
            if (kChannel.m_kKeys.empty())
                continue;
            // Works on a copy, so a channel whose insertion fails keeps its keys and hint.
            NiFloatKeys kView = ChannelKeys(kChannel);
            if (NiInsertKey(fTime, kView)) {
                kChannel.m_kKeys = std::move(kView.m_kKeys);
                // The insertion shifts key indices, so the remembered segment may no longer fit.
                kChannel.m_uiHint = 0;
                bInserted = true;
            }
        }
        return bInserted;
    }
    uint32_t uiIndex = 0;
    if (!NiFindKeyByTime(fTime, kKeys.m_kKeys, uiIndex))
        return false;
    NiRotKey kNew;
    kNew.m_fTime = fTime;
    // Sampled before the insertion, while the old keys still define the curve. An empty quaternion
    // array yields the identity.
    kNew.m_kValue = NiRotValueAt(fTime, kKeys);
    kKeys.m_kKeys.insert(kKeys.m_kKeys.begin() + uiIndex, kNew);
    if (kKeys.m_eType == KI_NONE)
        kKeys.m_eType = KI_LINEAR;
    // The new key is a new neighbour to those beside it, so their controls change too.
    NiFillDerived(kKeys);
    return true;
}

// uiHint carries the segment from one call to the next and is the index of its first key after the
// search. Euler arrays, empty arrays and single keys leave it untouched.
NiQuat NiInterpRotKeys(float fTime, NiRotKeys& kKeys, uint32_t& uiHint)
{
    if (kKeys.m_eType == KI_EULER)
        return NiInterpEuler(fTime, kKeys.m_kEuler);
    if (kKeys.m_kKeys.empty())
        return NiQuat::IDENTITY;
    if (kKeys.m_kKeys.size() == 1)
        return kKeys.m_kKeys[0].m_kValue;
    uint32_t uiNext = 0;
    float fU = NiFindSegment(fTime, kKeys.m_kKeys, uiHint, uiNext);
    return NiInterpolate(fU, kKeys.m_kKeys[uiHint], kKeys.m_kKeys[uiNext], kKeys.m_eType);
}

// Uses a hint of its own, so a one-off sample does not disturb a caller's remembered segment.
NiQuat NiRotValueAt(float fTime, NiRotKeys& kKeys)
{
    uint32_t uiHint = 0;
    return NiInterpRotKeys(fTime, kKeys, uiHint);
}

bool NiRotKeysEqual(const NiRotKeys& kA, const NiRotKeys& kB)
{
    if (kA.m_eType != kB.m_eType || kA.m_kKeys.size() != kB.m_kKeys.size())
        return false;
    if (kA.m_eType == KI_EULER)
        return NiKeysEqual(kA.m_kEuler, kB.m_kEuler);
    for (size_t i = 0; i < kA.m_kKeys.size(); ++i)
        if (!NiKeysEqual(kA.m_kKeys[i], kB.m_kKeys[i], kA.m_eType))
            return false;
    return true;
}

// Builds a separate array from the keys of the range. Euler channels are cut one by one and keep
// their type even if no key remains, whereas an empty quaternion result becomes KI_NONE.
NiRotKeys NiExtractRotKeyRange(const NiRotKeys& kKeys, float fBegin, float fEnd)
{
    NiRotKeys kResult;
    if (kKeys.m_eType == KI_EULER) {
        kResult.m_eType = KI_EULER;
        kResult.m_kKeys.assign(1, NiRotKey());
        kResult.m_kEuler.m_uiAxisOrder = kKeys.m_kEuler.m_uiAxisOrder;
        for (int i = 0; i < 3; ++i) {
            NiFloatKeys kCut = NiExtractKeys(ChannelKeys(kKeys.m_kEuler.m_akChannels[i]), fBegin, fEnd);
            kResult.m_kEuler.m_akChannels[i].m_eType = kKeys.m_kEuler.m_akChannels[i].m_eType;
            kResult.m_kEuler.m_akChannels[i].m_kKeys = std::move(kCut.m_kKeys);
        }
        return kResult;
    }
    kResult.m_kKeys = NiExtractKeyRange(kKeys.m_kKeys, fBegin, fEnd);
    kResult.m_eType = kResult.m_kKeys.empty() ? KI_NONE : kKeys.m_eType;
    // Keys at the cut ends have lost neighbours, so controls from the full array no longer apply.
    NiFillDerived(kResult);
    return kResult;
}

void NiAddRotBoundaryKeys(NiRotKeys& kKeys, float fBegin, float fEnd)
{
    if (kKeys.m_eType == KI_EULER) {
        for (NiEulerChannel& kChannel : kKeys.m_kEuler.m_akChannels) {
            NiFloatKeys kView = ChannelKeys(kChannel);
            NiAddBoundaryKeys(kView, fBegin, fEnd);
            kChannel.m_kKeys = std::move(kView.m_kKeys);
            kChannel.m_uiHint = 0;
        }
        return;
    }
    // An empty array stays empty, and a lone key at fBegin already gives a constant rotation.
    if (kKeys.m_kKeys.empty() || (kKeys.m_kKeys.size() == 1 && kKeys.m_kKeys[0].m_fTime == fBegin))
        return;
    NiInsertKey(fBegin, kKeys);
    NiInsertKey(fEnd, kKeys);
}

bool NiRotKeyRange(const NiRotKeys& kKeys, float& fLo, float& fHi)
{
    if (kKeys.m_eType != KI_EULER)
        return NiKeyTimeRange(kKeys, fLo, fHi);
    bool bAny = false;
    // The call stands to the left of || so that it runs for each channel; with bAny first, the
    // channels after the first hit would be skipped.
    for (const NiEulerChannel& kChannel : kKeys.m_kEuler.m_akChannels)
        bAny = NiKeyTimeRange(ChannelKeys(kChannel), fLo, fHi) || bAny;
    return bAny;
}
