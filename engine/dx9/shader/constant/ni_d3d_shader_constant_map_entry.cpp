/*
 * Manages what a constant entry owns: its key, its variable name and, if copied, its data.
 */
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"

#include <cstring>

#include "engine/core/object/ni_text.h"

NiD3DShaderConstantMapEntry::NiD3DShaderConstantMapEntry(const char* pcKey) : m_pcKey(NiCopyText(pcKey)) {}

NiD3DShaderConstantMapEntry::~NiD3DShaderConstantMapEntry()
{
    FreeData();
    delete[] m_pcKey;
    delete[] m_pcVariableName;
}

void NiD3DShaderConstantMapEntry::SetVariableName(const char* pcName)
{
    // An empty name is stored as null, so the map's check for a destination treats it as absent.
    NiReplaceText(m_pcVariableName, pcName && pcName[0] ? pcName : nullptr);
}

void NiD3DShaderConstantMapEntry::SetData(uint32_t uiSize, uint32_t uiStride, const void* pvData, bool bCopy)
{
    // Frees an earlier copy first, so pvData must not point into it.
    FreeData();
    m_uiDataSize = uiSize;
    m_uiDataStride = uiStride;
    if (bCopy && pvData && uiSize) {
        auto* pucCopy = new unsigned char[uiSize];
        std::memcpy(pucCopy, pvData, uiSize);
        m_pvData = pucCopy;
        m_bOwnsData = true;
    } else {
        // Borrowed data stays the caller's and is not freed here.
        m_pvData = pvData;
    }
}

void NiD3DShaderConstantMapEntry::FreeData()
{
    if (m_bOwnsData)
        delete[] static_cast<const unsigned char*>(m_pvData);
    m_pvData = nullptr;
    m_bOwnsData = false;
}
