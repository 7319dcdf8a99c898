#pragma once

#include <cstdint>
#include <vector>

// Searches shared by every key kind. Keys carry m_fTime; arrays are ordered by
// time.

// Index of the first key later than the time (true), or of the key whose time
// equals it (false): the insertion point of a new key.
template <class Key>
bool NiFindKeyByTime(float fTime, const std::vector<Key>& kKeys, uint32_t& uiIndex)
{
    for (uiIndex = 0; uiIndex < kKeys.size(); ++uiIndex) {
        if (kKeys[uiIndex].m_fTime == fTime)
            return false;
        if (kKeys[uiIndex].m_fTime > fTime)
            return true;
    }
    return true;
}

// Finds the segment [hint, i] around the time from the hint of the previous
// call; returns the normalised position inside it. A single key, a time at or
// past the last key, or two keys at one time give the later key (u = 1).
template <class Key>
float NiFindSegment(float fTime, const std::vector<Key>& kKeys, uint32_t& uiHint, uint32_t& uiNext)
{
    uint32_t uiCount = static_cast<uint32_t>(kKeys.size());
    if (uiHint >= uiCount || fTime < kKeys[uiHint].m_fTime)
        uiHint = 0;
    uint32_t i = uiHint + 1;
    while (i < uiCount && kKeys[i].m_fTime < fTime) {
        uiHint = i;
        ++i;
    }
    if (i >= uiCount) {
        uiHint = uiCount > 1 ? uiCount - 2 : 0;
        uiNext = uiCount - 1;
        return 1.0f;
    }
    uiNext = i;
    float fSpan = kKeys[i].m_fTime - kKeys[uiHint].m_fTime;
    if (!(fSpan > 0.0f))
        return 1.0f;
    float fU = (fTime - kKeys[uiHint].m_fTime) / fSpan;
    return fU < 0.0f ? 0.0f : fU;
}

// The keys with begin <= time <= end, shifted so that begin becomes 0.
template <class Key>
std::vector<Key> NiExtractKeyRange(const std::vector<Key>& kKeys, float fBegin, float fEnd)
{
    std::vector<Key> kResult;
    for (const Key& kKey : kKeys) {
        if (kKey.m_fTime >= fBegin && kKey.m_fTime <= fEnd) {
            kResult.push_back(kKey);
            kResult.back().m_fTime -= fBegin;
        }
    }
    return kResult;
}
