/*
 * Handles a named vector of four floats as it is set, copied, streamed, compared and printed. The
 * components follow the NiExtraData part in index order, and the fourth is read only from files
 * new enough to hold it.
 */
#include "engine/core/extra/ni_vector_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiVectorExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiVectorExtraData)

void NiVectorExtraData::SetValue(float fX, float fY, float fZ, float fW)
{
    m_afVector[0] = fX;
    m_afVector[1] = fY;
    m_afVector[2] = fZ;
    m_afVector[3] = fW;
}

NiObject* NiVectorExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiVectorExtraData* pkCopy = new NiVectorExtraData;
    CopyInto(pkCopy, kContext);
    // CopyInto brings over the shared part only, so the components are copied here.
    pkCopy->SetValue(m_afVector[0], m_afVector[1], m_afVector[2], m_afVector[3]);
    return pkCopy;
}

void NiVectorExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    kStream.Read(m_afVector[0]);
    kStream.Read(m_afVector[1]);
    kStream.Read(m_afVector[2]);
    m_afVector[3] = 0.0f;
    if (kStream.GetFileVersion() >= NiStreamVersion(5, 0, 0, 14))
        kStream.Read(m_afVector[3]);
}

void NiVectorExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    for (float fValue : m_afVector)
        kStream.Write(fValue);
}

bool NiVectorExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    const float* pfOther = static_cast<const NiVectorExtraData*>(pkOther)->m_afVector;
    // Components are compared exactly, without a tolerance, so a NaN in either vector prevents a
    // match.
    for (int i = 0; i < 4; ++i)
        if (m_afVector[i] != pfOther[i])
            return false;
    return true;
}

void NiVectorExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiVectorExtraData"));
    kTexts.Add(NiDescribeFormat("Vector = (%5.3f,%5.3f,%5.3f,%5.3f)", static_cast<double>(m_afVector[0]),
                                static_cast<double>(m_afVector[1]), static_cast<double>(m_afVector[2]),
                                static_cast<double>(m_afVector[3])));
}
