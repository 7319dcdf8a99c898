/*
 * Serves bytes from one block of memory. m_uiCapacity tells who owns it: 0 marks a caller's block,
 * which is read but not written or freed, anything else a block allocated here. Reads advance
 * m_uiPos while writes append at m_uiSize, so neither disturbs the other.
 */
#include "engine/core/stream/ni_memory_stream.h"

#include <cstring>

NiMemoryStream::NiMemoryStream(const char* pcData, uint32_t uiSize)
    : m_pcData(const_cast<char*>(pcData)), m_uiSize(pcData ? uiSize : 0), m_uiCapacity(0)
{
}

NiMemoryStream::NiMemoryStream() : m_pcData(new char[1024]), m_uiSize(0), m_uiCapacity(1024) {}

NiMemoryStream::~NiMemoryStream()
{
    if (m_uiCapacity && !m_bDetached)
        delete[] m_pcData;
}

uint32_t NiMemoryStream::Read(void* pvBuffer, uint32_t uiCount)
{
    uint32_t uiLeft = m_uiPos < m_uiSize ? m_uiSize - m_uiPos : 0;
    uint32_t uiTaken = uiCount < uiLeft ? uiCount : uiLeft;
    if (uiTaken)
        std::memcpy(pvBuffer, m_pcData + m_uiPos, uiTaken);
    m_uiPos += uiTaken;
    return uiTaken;
}

uint32_t NiMemoryStream::Write(const void* pvBuffer, uint32_t uiCount)
{
    // After Detach the block belongs to the caller, and growing would delete it under them.
    if (m_uiCapacity == 0 || m_bDetached)
        return 0;
    if (uiCount > UINT32_MAX - m_uiSize)
        return 0;
    uint32_t uiNeeded = m_uiSize + uiCount;
    if (uiNeeded > m_uiCapacity) {
        // Doubling in 64 bits cannot wrap. From a capacity of 1024, a need of 1100 gives 2048,
        // while a need of 6000 is allocated exactly.
        uint64_t uiGrown = static_cast<uint64_t>(m_uiCapacity) * 2;
        uint32_t uiCapacity = uiGrown >= uiNeeded && uiGrown <= UINT32_MAX ? static_cast<uint32_t>(uiGrown) : uiNeeded;
        char* pcNew = new char[uiCapacity];
        std::memcpy(pcNew, m_pcData, m_uiSize);
        delete[] m_pcData;
        m_pcData = pcNew;
        m_uiCapacity = uiCapacity;
    }
    if (uiCount)
        std::memcpy(m_pcData + m_uiSize, pvBuffer, uiCount);
    m_uiSize = uiNeeded;
    return uiCount;
}

void NiMemoryStream::Seek(int32_t iOffset, int iOrigin)
{
    int64_t iBase = iOrigin == 0 ? 0 : iOrigin == 1 ? m_uiPos : m_uiSize;
    int64_t iTarget = iBase + iOffset;
    // Clamping to 0..m_uiSize keeps the subtraction in Remaining from wrapping.
    if (iTarget < 0)
        iTarget = 0;
    if (iTarget > m_uiSize)
        iTarget = m_uiSize;
    m_uiPos = static_cast<uint32_t>(iTarget);
}

char* NiMemoryStream::Detach()
{
    m_bDetached = true;
    return m_pcData;
}
