/*
 * Loads, saves and prints a named boolean by letting NiExtraData handle its part first and then
 * adding the value, which travels as one byte.
 */
#include "engine/core/extra/ni_boolean_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiBooleanExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiBooleanExtraData)

NiObject* NiBooleanExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiBooleanExtraData* pkCopy = new NiBooleanExtraData(m_bValue);
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiBooleanExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    uint8_t ucValue = 0;
    kStream.Read(ucValue);
    // A nonzero byte loads as true, so a stored 2 becomes true and is written back as 1.
    m_bValue = ucValue != 0;
}

void NiBooleanExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bValue ? 1 : 0));
}

bool NiBooleanExtraData::Matches(const NiObject* pkOther) const
{
    // SameClass also rejects null, so it has to come before the cast. The name is not compared.
    return SameClass(pkOther) && static_cast<const NiBooleanExtraData*>(pkOther)->m_bValue == m_bValue;
}

void NiBooleanExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiBooleanExtraData"));
    kTexts.Add(NiDescribeBool("m_bValue", m_bValue));
}
