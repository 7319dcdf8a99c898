#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"

#include "engine/dx9/geometry/ni_dx9_geometry_group.h"

NiDX9GeometryBufferData::~NiDX9GeometryBufferData()
{
    ReleaseStreams();
}

void NiDX9GeometryBufferData::SetStreamCount(uint32_t uiCount)
{
    for (uint32_t i = uiCount; i < m_apkStreams.size(); ++i)
        if (m_apkStreams[i] && m_pkGroup)
            m_pkGroup->ReleaseStream(this, i);
    m_apkStreams.resize(uiCount, nullptr);
    m_auiStrides.resize(uiCount, 0);
}

bool NiDX9GeometryBufferData::IsComplete() const
{
    if (m_apkStreams.empty())
        return false;
    for (const NiDX9StreamRecord* pkRecord : m_apkStreams)
        if (!pkRecord || !pkRecord->m_pkBuffer)
            return false;
    return true;
}

void NiDX9GeometryBufferData::ReleaseStreams()
{
    for (uint32_t i = 0; i < m_apkStreams.size(); ++i)
        if (m_apkStreams[i] && m_pkGroup)
            m_pkGroup->ReleaseStream(this, i);
    m_apkStreams.clear();
    m_auiStrides.clear();
}

void NiDX9GeometryBufferData::ForgetStreams()
{
    std::fill(m_apkStreams.begin(), m_apkStreams.end(), nullptr);
}

void NiDX9GeometryBufferData::ReleaseIndexBuffer()
{
    m_uiIndexBufferSize = 0;
    m_spIndexBuffer.Reset();
}
