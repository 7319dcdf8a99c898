#pragma once

#include <cfloat>

// The key range of a single-channel controller: the first and last key time,
// or the empty range (FLT_MAX, -FLT_MAX) without keys.
template <class Keys>
void NiRefreshKeyRange(const Keys* pkKeys, float& fLo, float& fHi)
{
    fLo = FLT_MAX;
    fHi = -FLT_MAX;
    if (!pkKeys || pkKeys->IsEmpty())
        return;
    fLo = pkKeys->m_kKeys.front().m_fTime;
    fHi = pkKeys->m_kKeys.back().m_fTime;
}
