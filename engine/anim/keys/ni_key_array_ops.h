#pragma once

#include <cfloat>
#include <cstddef>

#include "engine/anim/keys/ni_color_keys.h"
#include "engine/anim/keys/ni_float_keys.h"
#include "engine/anim/keys/ni_key_search.h"
#include "engine/anim/keys/ni_pos_keys.h"

// Operations on whole arrays of float, position and colour keys, built on the
// per-content operations.

// The value at the time from the hint of the previous call (one per channel).
template <class Keys>
auto NiInterpKeys(float fTime, const Keys& kKeys, uint32_t& uiHint)
{
    if (kKeys.m_kKeys.empty())
        return NiDefaultKeyValue(kKeys);
    if (kKeys.m_kKeys.size() == 1)
        return NiInterpolate(0.0f, kKeys.m_kKeys[0], kKeys.m_kKeys[0], kKeys.m_eType);
    uint32_t uiNext = 0;
    float fU = NiFindSegment(fTime, kKeys.m_kKeys, uiHint, uiNext);
    return NiInterpolate(fU, kKeys.m_kKeys[uiHint], kKeys.m_kKeys[uiNext], kKeys.m_eType);
}

// The value at the time: the default when empty, the end values outside the
// key range.
template <class Keys>
auto NiKeyValueAt(float fTime, const Keys& kKeys)
{
    uint32_t uiHint = 0;
    return NiInterpKeys(fTime, kKeys, uiHint);
}

template <class Keys>
bool NiKeyArraysEqual(const Keys& kA, const Keys& kB)
{
    if (kA.m_eType != kB.m_eType || kA.m_kKeys.size() != kB.m_kKeys.size())
        return false;
    for (std::size_t i = 0; i < kA.m_kKeys.size(); ++i)
        if (!NiKeysEqual(kA.m_kKeys[i], kB.m_kKeys[i], kA.m_eType))
            return false;
    return true;
}

template <class Keys>
Keys NiExtractKeys(const Keys& kKeys, float fBegin, float fEnd)
{
    Keys kResult;
    kResult.m_kKeys = NiExtractKeyRange(kKeys.m_kKeys, fBegin, fEnd);
    kResult.m_eType = kResult.m_kKeys.empty() ? KI_NONE : kKeys.m_eType;
    NiFillDerived(kResult);
    return kResult;
}

// Keys at begin and end, unless the array holds exactly one key at begin.
template <class Keys>
void NiAddBoundaryKeys(Keys& kKeys, float fBegin, float fEnd)
{
    if (kKeys.m_kKeys.empty() || (kKeys.m_kKeys.size() == 1 && kKeys.m_kKeys[0].m_fTime == fBegin))
        return;
    NiInsertKey(fBegin, kKeys);
    NiInsertKey(fEnd, kKeys);
}

// Inserts a key valued by the old curve at the time; false when a key has the
// time already. The caller completes the type's derived fields.
template <class Keys, class Key>
bool NiInsertValuedKey(float fTime, Keys& kKeys, Key& kNew, uint32_t& uiIndex)
{
    if (!NiFindKeyByTime(fTime, kKeys.m_kKeys, uiIndex))
        return false;
    kNew.m_fTime = fTime;
    kNew.m_kValue = NiKeyValueAt(fTime, kKeys);
    kKeys.m_kKeys.insert(kKeys.m_kKeys.begin() + uiIndex, kNew);
    return true;
}

template <class Keys>
bool NiKeyTimeRange(const Keys& kKeys, float& fLo, float& fHi)
{
    if (kKeys.m_kKeys.empty())
        return false;
    fLo = kKeys.m_kKeys.front().m_fTime < fLo ? kKeys.m_kKeys.front().m_fTime : fLo;
    fHi = kKeys.m_kKeys.back().m_fTime > fHi ? kKeys.m_kKeys.back().m_fTime : fHi;
    return true;
}
