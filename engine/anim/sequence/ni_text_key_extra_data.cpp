/*
 * Streams, copies, compares and describes an ordered list of timed labels. On the stream the base
 * class body comes first, then a 32-bit key count, then the keys, and reading and writing must
 * keep to that order. A read that fails part way leaves the list empty rather than half filled.
 */
#include "engine/anim/sequence/ni_text_key_extra_data.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTextKeyExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiTextKeyExtraData)

NiObject* NiTextKeyExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiTextKeyExtraData* pkCopy = new NiTextKeyExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->m_kKeys = m_kKeys;
    return pkCopy;
}

void NiTextKeyExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    m_kKeys.clear();
    uint32_t uiCount = 0;
    // Each key is at least a time and a text length.
    if (!kStream.ReadCount(uiCount, 8))
        return;
    m_kKeys.resize(uiCount);
    for (NiTextKey& kKey : m_kKeys) {
        kKey.Read(kStream);
        if (kStream.Failed()) {
            m_kKeys.clear();
            return;
        }
    }
}

void NiTextKeyExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    // GetNumKeys returns uint32_t, the width ReadBody reads back; writing size() itself would
    // change the format on 64-bit builds.
    kStream.Write(GetNumKeys());
    for (const NiTextKey& kKey : m_kKeys)
        kKey.Write(kStream);
}

// Keys are compared in order and times exactly, so 0.5 and 0.5001 differ. The class test must come
// before the cast.
bool NiTextKeyExtraData::Matches(const NiObject* pkOther) const
{
    if (!NiExtraData::Matches(pkOther) || !SameClass(pkOther))
        return false;
    const NiTextKeyExtraData* pkData = static_cast<const NiTextKeyExtraData*>(pkOther);
    if (m_kKeys.size() != pkData->m_kKeys.size())
        return false;
    for (size_t i = 0; i < m_kKeys.size(); ++i) {
        if (m_kKeys[i].GetTime() != pkData->m_kKeys[i].GetTime() ||
            !NiSameText(m_kKeys[i].GetText(), pkData->m_kKeys[i].GetText()))
            return false;
    }
    return true;
}

void NiTextKeyExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeUInt("m_uiNumKeys", GetNumKeys()));
    for (const NiTextKey& kKey : m_kKeys) {
        // These three strings are temporaries freed below; the one handed to kTexts is not freed
        // here. A time of 0.5 makes pcJoined start with "Time = 0.5 : ".
        char* pcTime = NiDescribeFormat("%s = %g", "Time", static_cast<double>(kKey.GetTime()));
        char* pcText = NiDescribeText("Text", kKey.GetText());
        char* pcJoined = NiDescribeFormat("%s : %s", pcTime, pcText);
        kTexts.Add(NiDescribeText("TextKey", pcJoined));
        delete[] pcTime;
        delete[] pcText;
        delete[] pcJoined;
    }
}
