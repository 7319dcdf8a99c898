/*
 * Carves aligned pieces from one buffer and deletes the group with its last user.
 */
#include "engine/core/stream/ni_block_group.h"

void* NiBlockGroup::Carve(uint32_t uiBytes)
{
    if (!m_pcBuffer) {
        if (m_uiSize == 0)
            return nullptr;
        m_pcBuffer = new char[m_uiSize];
        m_uiCapacity = m_uiSize;
    }
    uint32_t uiStart = (m_uiUsed + 3u) & ~3u;
    // With 5 bytes used, uiStart is 8; the first test catches rounding that wraps.
    if (uiStart < m_uiUsed || uiStart > m_uiCapacity || uiBytes > m_uiCapacity - uiStart)
        return nullptr;
    m_uiUsed = uiStart + uiBytes;
    return m_pcBuffer + uiStart;
}

void NiBlockGroup::RemoveUser()
{
    if (--m_uiUsers == 0)
        delete this;
}
