/*
 * Streams, copies, compares and prints a named 32-bit integer, calling NiExtraData first wherever
 * the order shows in the stream or the text.
 */
#include "engine/core/extra/ni_integer_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiIntegerExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiIntegerExtraData)

NiObject* NiIntegerExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiIntegerExtraData* pkCopy = new NiIntegerExtraData(m_iValue);
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiIntegerExtraData::ReadBody(NiObjectStream& kStream)
{
    // For older files this also consumes the link and byte count, leaving the stream at the
    // integer.
    NiExtraData::ReadBody(kStream);
    kStream.Read(m_iValue);
}

void NiIntegerExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_iValue);
}

bool NiIntegerExtraData::Matches(const NiObject* pkOther) const
{
    // Two objects with different names but equal integers match.
    return SameClass(pkOther) && static_cast<const NiIntegerExtraData*>(pkOther)->m_iValue == m_iValue;
}

void NiIntegerExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiIntegerExtraData"));
    kTexts.Add(NiDescribeInt("m_iValue", m_iValue));
}
