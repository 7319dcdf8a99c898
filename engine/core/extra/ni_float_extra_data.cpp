/*
 * Streams, copies, compares and prints a named float, with the value following the NiExtraData
 * part both in the stream and in the printed text.
 */
#include "engine/core/extra/ni_float_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiFloatExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiFloatExtraData)

NiObject* NiFloatExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiFloatExtraData* pkCopy = new NiFloatExtraData(m_fValue);
    // Adds the shared part, including the name; the constructor has already set the value.
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiFloatExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    kStream.Read(m_fValue);
}

void NiFloatExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_fValue);
}

bool NiFloatExtraData::Matches(const NiObject* pkOther) const
{
    // The comparison is exact: 0.0 matches -0.0, while a NaN does not match even itself.
    return SameClass(pkOther) && static_cast<const NiFloatExtraData*>(pkOther)->m_fValue == m_fValue;
}

void NiFloatExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiFloatExtraData"));
    kTexts.Add(NiDescribeFloat("m_fValue", m_fValue));
}
