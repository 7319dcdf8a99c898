/*
 * Samples, edits and streams arrays of step keys. Sampling and insertion both rely on keys sorted
 * by time, and insertion keeps that order.
 */
#include "engine/anim/keys/ni_bool_keys.h"

#include "engine/anim/keys/ni_key_search.h"
#include "engine/core/stream/ni_object_stream.h"

bool NiInterpBoolKeys(float fTime, const std::vector<NiBoolKey>& kKeys, uint32_t& uiHint)
{
    uint32_t uiCount = static_cast<uint32_t>(kKeys.size());
    if (uiCount == 0)
        return false;
    if (uiCount == 1)
        return kKeys[0].m_bValue;
    // The scan only runs forward, so a hint past the end or later than the time goes back to the
    // first key.
    if (uiHint >= uiCount || fTime < kKeys[uiHint].m_fTime)
        uiHint = 0;
    // With keys at 0, 1 and 2 and time 1.5, the hint moves to key 1 and stops because key 2 is
    // later. A time before the first key gets the first key's value.
    for (uint32_t i = uiHint + 1; i < uiCount; ++i) {
        if (kKeys[i].m_fTime > fTime)
            return kKeys[uiHint].m_bValue;
        uiHint = i;
    }
    return kKeys[uiCount - 1].m_bValue;
}

bool NiInsertBoolKey(float fTime, std::vector<NiBoolKey>& kKeys)
{
    uint32_t uiIndex = 0;
    if (!NiFindKeyByTime(fTime, kKeys, uiIndex))
        return false;
    NiBoolKey kNew;
    kNew.m_fTime = fTime;
    if (!kKeys.empty())
        kNew.m_bValue = kKeys[uiIndex > 0 ? uiIndex - 1 : 0].m_bValue;
    kKeys.insert(kKeys.begin() + uiIndex, kNew);
    return true;
}

void NiAddBoolBoundaryKeys(std::vector<NiBoolKey>& kKeys, float fBegin, float fEnd)
{
    // A lone key at fBegin already holds for the whole range.
    if (kKeys.empty() || (kKeys.size() == 1 && kKeys[0].m_fTime == fBegin))
        return;
    NiInsertBoolKey(fBegin, kKeys);
    NiInsertBoolKey(fEnd, kKeys);
}

void NiReadBoolKeys(NiObjectStream& kStream, std::vector<NiBoolKey>& kKeys)
{
    kKeys.clear();
    uint32_t uiCount = 0;
    // A stored key takes 5 bytes, a 4-byte time and a 1-byte value.
    if (!kStream.ReadCount(uiCount, 5))
        return;
    kKeys.resize(uiCount);
    for (NiBoolKey& kKey : kKeys) {
        uint8_t ucValue = 0;
        kStream.Read(kKey.m_fTime);
        kStream.Read(ucValue);
        kKey.m_bValue = ucValue != 0;
    }
    if (kStream.Failed())
        kKeys.clear();
}

void NiWriteBoolKeys(NiObjectStream& kStream, const std::vector<NiBoolKey>& kKeys)
{
    kStream.Write(static_cast<uint32_t>(kKeys.size()));
    for (const NiBoolKey& kKey : kKeys) {
        kStream.Write(kKey.m_fTime);
        kStream.Write(static_cast<uint8_t>(kKey.m_bValue ? 1 : 0));
    }
}
