/*
 * Connects a named list of texts to copying, streaming, comparing and printing, with the text
 * block owning the strings and NiExtraData the name.
 */
#include "engine/core/extra/ni_strings_extra_data.h"

#include "engine/core/object/ni_text.h"

NI_IMPLEMENT_CLASS(NiStringsExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiStringsExtraData)

NiObject* NiStringsExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiStringsExtraData* pkCopy = new NiStringsExtraData;
    CopyInto(pkCopy, kContext);
    // The strings themselves are duplicated, since both blocks delete their texts when destroyed.
    pkCopy->m_kTexts.CopyFrom(m_kTexts);
    return pkCopy;
}

void NiStringsExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    m_kTexts.Read(kStream);
}

void NiStringsExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    m_kTexts.Write(kStream);
}

bool NiStringsExtraData::Matches(const NiObject* pkOther) const
{
    // Order counts: the same texts in another order do not match.
    return SameClass(pkOther) && m_kTexts.Equals(static_cast<const NiStringsExtraData*>(pkOther)->m_kTexts);
}

void NiStringsExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiStringsExtraData"));
    m_kTexts.Describe(kTexts);
}
