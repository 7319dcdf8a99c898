/*
 * Owns one heap text beside the name and carries it through copying, streaming, comparing and
 * printing. The text is duplicated on the way in and deleted with the object, so a caller keeps
 * ownership of what it passes.
 */
#include "engine/core/extra/ni_string_extra_data.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiStringExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiStringExtraData)

NiStringExtraData::NiStringExtraData(const char* pcText) : m_pcString(NiCopyText(pcText)) {}

NiStringExtraData::~NiStringExtraData() { delete[] m_pcString; }

void NiStringExtraData::SetValue(const char* pcText) { NiReplaceText(m_pcString, pcText); }

NiObject* NiStringExtraData::MakeCopy(NiCopyContext& kContext) const
{
    // The constructor duplicates the text, so the two objects do not delete the same memory.
    NiStringExtraData* pkCopy = new NiStringExtraData(m_pcString);
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiStringExtraData::ReadBody(NiObjectStream& kStream)
{
    // The name is a string too and comes first; swapping the two reads would exchange name and
    // value.
    NiExtraData::ReadBody(kStream);
    kStream.ReadStringReplacing(m_pcString);
}

void NiStringExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.WriteString(m_pcString);
}

bool NiStringExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    return NiSameText(m_pcString, static_cast<const NiStringExtraData*>(pkOther)->m_pcString);
}

void NiStringExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiStringExtraData"));
    kTexts.Add(NiDescribeText("m_pString", m_pcString));
}
