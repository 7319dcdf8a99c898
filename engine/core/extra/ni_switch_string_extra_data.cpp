/*
 * Carries a named list of texts and a chosen index through copying, streaming, comparing and
 * printing. The index follows the texts in the stream, and it is checked against the list when
 * copied, not when loaded or set.
 */
#include "engine/core/extra/ni_switch_string_extra_data.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSwitchStringExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiSwitchStringExtraData)

NiObject* NiSwitchStringExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiSwitchStringExtraData* pkCopy = new NiSwitchStringExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->m_kTexts.CopyFrom(m_kTexts);
    // The sign is tested before the cast, as -1 would turn into 4294967295. With 3 texts, index 2
    // is kept, while 3 or -5 becomes -1 in the copy.
    bool bIndexValid = m_iIndex >= 0 && static_cast<uint32_t>(m_iIndex) < m_kTexts.m_uiCount && m_kTexts.m_ppcTexts;
    pkCopy->m_iIndex = bIndexValid ? m_iIndex : -1;
    return pkCopy;
}

void NiSwitchStringExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    m_kTexts.Read(kStream);
    kStream.Read(m_iIndex);
}

void NiSwitchStringExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    m_kTexts.Write(kStream);
    kStream.Write(m_iIndex);
}

bool NiSwitchStringExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    const NiSwitchStringExtraData* pkData = static_cast<const NiSwitchStringExtraData*>(pkOther);
    // The cheap index test goes first and can spare the text comparison.
    return m_iIndex == pkData->m_iIndex && m_kTexts.Equals(pkData->m_kTexts);
}

void NiSwitchStringExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSwitchStringExtraData"));
    m_kTexts.Describe(kTexts);
    kTexts.Add(NiDescribeInt("m_iIndex", m_iIndex));
}
