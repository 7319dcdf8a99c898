/*
 * Connects a named list of integers to copying, streaming, comparing and printing; the value block
 * does the work on the numbers, NiExtraData that on the name.
 */
#include "engine/core/extra/ni_integers_extra_data.h"

NI_IMPLEMENT_CLASS(NiIntegersExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiIntegersExtraData)

NiObject* NiIntegersExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiIntegersExtraData* pkCopy = new NiIntegersExtraData;
    CopyInto(pkCopy, kContext);
    // Passing the size and pointer of an empty list, 0 and null, leaves the copy empty too.
    pkCopy->SetArray(GetSize(), GetArray());
    return pkCopy;
}

void NiIntegersExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    m_kValues.Read(kStream);
}

void NiIntegersExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    m_kValues.Write(kStream);
}

bool NiIntegersExtraData::Matches(const NiObject* pkOther) const
{
    // Lists match only with equal counts and equal values in the same order.
    return SameClass(pkOther) && m_kValues.Equals(static_cast<const NiIntegersExtraData*>(pkOther)->m_kValues);
}

void NiIntegersExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiIntegersExtraData"));
    m_kValues.Describe(kTexts, "m_piValue", NiDescribeInt);
}
