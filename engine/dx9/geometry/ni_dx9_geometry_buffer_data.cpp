/*
 * Manages a fixed array of stream slots whose records go back to the owning group when the count
 * shrinks; destruction takes the same path with a count of zero.
 */
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"

#include <algorithm>

#include "engine/dx9/geometry/ni_dx9_geometry_group.h"

NiDX9GeometryBufferData::~NiDX9GeometryBufferData()
{
    ReleaseStreams();
}

void NiDX9GeometryBufferData::SetStreamCount(uint32_t uiCount)
{
    uiCount = std::min(uiCount, MAX_STREAMS);
    for (uint32_t i = uiCount; i < m_uiStreamCount; ++i) {
        // The group looks the record up through this slot, so the call has to come before the slot
        // is cleared.
        if (m_akStreams[i].m_pkRecord && m_pkGroup)
            m_pkGroup->ReleaseStream(this, i);
        m_akStreams[i] = StreamSlot{};
    }
    m_uiStreamCount = uiCount;
}

bool NiDX9GeometryBufferData::IsComplete() const
{
    // Without this test the loop would pass an object with no streams.
    if (m_uiStreamCount == 0)
        return false;
    for (uint32_t i = 0; i < m_uiStreamCount; ++i)
        if (!m_akStreams[i].m_pkRecord || !m_akStreams[i].m_pkRecord->m_pkBuffer)
            return false;
    return true;
}

void NiDX9GeometryBufferData::ReleaseStreams()
{
    SetStreamCount(0);
}

void NiDX9GeometryBufferData::ForgetStreams()
{
    for (uint32_t i = 0; i < m_uiStreamCount; ++i)
        m_akStreams[i].m_pkRecord = nullptr;
}

void NiDX9GeometryBufferData::ReleaseIndexBuffer()
{
    m_uiIndexBufferSize = 0;
    m_spIndexBuffer.Reset();
}
