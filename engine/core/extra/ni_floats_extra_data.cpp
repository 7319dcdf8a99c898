#include "engine/core/extra/ni_floats_extra_data.h"

#include <cstdio>

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiFloatsExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiFloatsExtraData)

NiFloatsExtraData::~NiFloatsExtraData() { delete[] m_pfValue; }

void NiFloatsExtraData::SetArray(uint32_t uiCount, const float* pValues)
{
    delete[] m_pfValue;
    m_pfValue = nullptr;
    m_uiSize = 0;
    if (uiCount == 0 || !pValues)
        return;
    m_pfValue = new float[uiCount];
    for (uint32_t i = 0; i < uiCount; ++i)
        m_pfValue[i] = pValues[i];
    m_uiSize = uiCount;
}

bool NiFloatsExtraData::SetValue(uint32_t uiIndex, float fValue)
{
    if (uiIndex >= m_uiSize)
        return false;
    m_pfValue[uiIndex] = fValue;
    return true;
}

float NiFloatsExtraData::GetValue(uint32_t uiIndex) const { return uiIndex < m_uiSize ? m_pfValue[uiIndex] : 0.0f; }

NiObject* NiFloatsExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiFloatsExtraData* pkCopy = new NiFloatsExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->SetArray(m_uiSize, m_pfValue);
    return pkCopy;
}

void NiFloatsExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    SetArray(0, nullptr);
    uint32_t uiCount = 0;
    if (!kStream.ReadCount(uiCount, 4) || uiCount == 0)
        return;
    m_pfValue = new float[uiCount];
    m_uiSize = uiCount;
    for (uint32_t i = 0; i < uiCount; ++i)
        kStream.Read(m_pfValue[i]);
}

void NiFloatsExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_uiSize);
    for (uint32_t i = 0; i < m_uiSize; ++i)
        kStream.Write(m_pfValue[i]);
}

bool NiFloatsExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    const NiFloatsExtraData* pkData = static_cast<const NiFloatsExtraData*>(pkOther);
    if (m_uiSize != pkData->m_uiSize || (m_pfValue == nullptr) != (pkData->m_pfValue == nullptr))
        return false;
    for (uint32_t i = 0; i < m_uiSize; ++i)
        if (m_pfValue[i] != pkData->m_pfValue[i])
            return false;
    return true;
}

void NiFloatsExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiFloatsExtraData"));
    kTexts.Add(NiDescribeUInt("m_uiSize", m_uiSize));
    for (uint32_t i = 0; i < m_uiSize; ++i) {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "m_pfValue[%u]", i);
        kTexts.Add(NiDescribeFloat(acName, m_pfValue[i]));
    }
}
