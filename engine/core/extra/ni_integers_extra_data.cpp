#include "engine/core/extra/ni_integers_extra_data.h"

#include <cstdio>

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiIntegersExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiIntegersExtraData)

NiIntegersExtraData::~NiIntegersExtraData() { delete[] m_piValue; }

void NiIntegersExtraData::SetArray(uint32_t uiCount, const int32_t* pValues)
{
    delete[] m_piValue;
    m_piValue = nullptr;
    m_uiSize = 0;
    if (uiCount == 0 || !pValues)
        return;
    m_piValue = new int32_t[uiCount];
    for (uint32_t i = 0; i < uiCount; ++i)
        m_piValue[i] = pValues[i];
    m_uiSize = uiCount;
}

NiObject* NiIntegersExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiIntegersExtraData* pkCopy = new NiIntegersExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->SetArray(m_uiSize, m_piValue);
    return pkCopy;
}

void NiIntegersExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    SetArray(0, nullptr);
    uint32_t uiCount = 0;
    if (!kStream.ReadCount(uiCount, 4) || uiCount == 0)
        return;
    m_piValue = new int32_t[uiCount];
    m_uiSize = uiCount;
    for (uint32_t i = 0; i < uiCount; ++i)
        kStream.Read(m_piValue[i]);
}

void NiIntegersExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_uiSize);
    for (uint32_t i = 0; i < m_uiSize; ++i)
        kStream.Write(m_piValue[i]);
}

bool NiIntegersExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    const NiIntegersExtraData* pkData = static_cast<const NiIntegersExtraData*>(pkOther);
    if (m_uiSize != pkData->m_uiSize || (m_piValue == nullptr) != (pkData->m_piValue == nullptr))
        return false;
    for (uint32_t i = 0; i < m_uiSize; ++i)
        if (m_piValue[i] != pkData->m_piValue[i])
            return false;
    return true;
}

void NiIntegersExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiIntegersExtraData"));
    kTexts.Add(NiDescribeUInt("m_uiSize", m_uiSize));
    for (uint32_t i = 0; i < m_uiSize; ++i) {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "m_piValue[%u]", i);
        kTexts.Add(NiDescribeInt(acName, m_piValue[i]));
    }
}
