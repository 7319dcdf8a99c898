/*
 * Connects a named list of floats to copying, streaming, comparing and printing, leaving the work
 * on the values to the value block and the name to NiExtraData.
 */
#include "engine/core/extra/ni_floats_extra_data.h"

NI_IMPLEMENT_CLASS(NiFloatsExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiFloatsExtraData)

NiObject* NiFloatsExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiFloatsExtraData* pkCopy = new NiFloatsExtraData;
    CopyInto(pkCopy, kContext);
    // SetArray duplicates the values, so each object frees its own block; an empty source gives an
    // empty copy.
    pkCopy->SetArray(GetSize(), GetArray());
    return pkCopy;
}

void NiFloatsExtraData::ReadBody(NiObjectStream& kStream)
{
    // The name comes ahead of the count and values in the stream.
    NiExtraData::ReadBody(kStream);
    m_kValues.Read(kStream);
}

void NiFloatsExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    m_kValues.Write(kStream);
}

bool NiFloatsExtraData::Matches(const NiObject* pkOther) const
{
    return SameClass(pkOther) && m_kValues.Equals(static_cast<const NiFloatsExtraData*>(pkOther)->m_kValues);
}

void NiFloatsExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiFloatsExtraData"));
    m_kValues.Describe(kTexts, "m_pfValue", NiDescribeFloat);
}
