/*
 * Carries a block of raw bytes that the object owns, together with its size. SetData and ReadData
 * both free the old block before filling a new one, and an empty object has size 0 and a null
 * pointer. Copies get a block of their own through SetData.
 */
#include "engine/core/extra/ni_binary_extra_data.h"

#include <cstring>

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiBinaryExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiBinaryExtraData)

NiBinaryExtraData::~NiBinaryExtraData() { delete[] m_pcData; }

void NiBinaryExtraData::SetData(uint32_t uiSize, const void* pvData)
{
    // The old block goes before the copy is made, so pvData must not point into it.
    delete[] m_pcData;
    m_pcData = nullptr;
    m_uiSize = 0;
    if (uiSize == 0 || !pvData)
        return;
    m_pcData = new char[uiSize];
    std::memcpy(m_pcData, pvData, uiSize);
    m_uiSize = uiSize;
}

void NiBinaryExtraData::ReadData(NiObjectStream& kStream, uint32_t uiSize)
{
    SetData(0, nullptr);
    // The size comes from the stream and is checked before it is used to allocate; when refused,
    // the object stays empty.
    if (uiSize == 0 || !kStream.CheckCount(uiSize, 1))
        return;
    m_pcData = new char[uiSize];
    m_uiSize = uiSize;
    kStream.ReadBytes(m_pcData, uiSize);
}

NiObject* NiBinaryExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiBinaryExtraData* pkCopy = new NiBinaryExtraData;
    CopyInto(pkCopy, kContext);
    pkCopy->SetData(m_uiSize, m_pcData);
    return pkCopy;
}

void NiBinaryExtraData::ReadBody(NiObjectStream& kStream)
{
    NiExtraData::ReadBody(kStream);
    uint32_t uiSize = 0;
    kStream.Read(uiSize);
    ReadData(kStream, uiSize);
}

void NiBinaryExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiExtraData::WriteBody(kStream);
    kStream.Write(m_uiSize);
    if (m_uiSize)
        kStream.WriteBytes(m_pcData, m_uiSize);
}

bool NiBinaryExtraData::Matches(const NiObject* pkOther) const
{
    if (!SameClass(pkOther))
        return false;
    const NiBinaryExtraData* pkData = static_cast<const NiBinaryExtraData*>(pkOther);
    // Sizes are compared first so that memcmp stays inside both blocks, and empty blocks never
    // pass it null pointers.
    return m_uiSize == pkData->m_uiSize && (m_uiSize == 0 || std::memcmp(m_pcData, pkData->m_pcData, m_uiSize) == 0);
}

void NiBinaryExtraData::Describe(NiTextList& kTexts) const
{
    NiExtraData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiBinaryExtraData"));
    kTexts.Add(NiDescribeUInt("m_uiSize", m_uiSize));
}
