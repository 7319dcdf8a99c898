/*
 * Handles a named RGBA colour as it is copied, streamed, compared and printed. The NiExtraData
 * part goes through the stream first, then the channels as separate floats in the order r, g, b,
 * a, with alpha depending on the file version when loading.
 */
#include "engine/core/extra/ni_color_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiColorExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiColorExtraData)

void NiColorExtraData::SetValue(float fR, float fG, float fB, float fA) { m_kColor = NiRGBA{fR, fG, fB, fA}; }

NiObject* NiColorExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiColorExtraData* pkCopy = new NiColorExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->m_kColor = m_kColor;
    return pkCopy;
}

void NiColorExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    kStream.Read(m_kColor.r);
    kStream.Read(m_kColor.g);
    kStream.Read(m_kColor.b);
    m_kColor.a = 1.0f;
    if (kStream.GetFileVersion() >= NiStreamVersion(5, 0, 0, 14))
        kStream.Read(m_kColor.a);
}

void NiColorExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_kColor.r);
    kStream.Write(m_kColor.g);
    kStream.Write(m_kColor.b);
    kStream.Write(m_kColor.a);
}

bool NiColorExtraData::Matches(const NiObject* pkOther) const
{
    return SameClass(pkOther) && static_cast<const NiColorExtraData*>(pkOther)->m_kColor == m_kColor;
}

void NiColorExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiColorExtraData"));
    kTexts.Add(NiDescribeFormat("Color = (%5.3f,%5.3f,%5.3f,%5.3f)", static_cast<double>(m_kColor.r),
                                static_cast<double>(m_kColor.g), static_cast<double>(m_kColor.b),
                                static_cast<double>(m_kColor.a)));
}
