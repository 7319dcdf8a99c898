/*
 * Fills 16-bit index buffers in three ways: from the caller's own indices, with the fixed quad
 * pattern, and with line pairs chosen by vertex flags. Each path first checks whether the buffer
 * at hand still fits the request and creates another only when it does not. The quad and line
 * buffers are owned here and returned without handing over a reference, so a later resize or reset
 * can release what an earlier call returned.
 */
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"

#include <cstring>
#include <vector>

NiDX9IndexBufferManager::NiDX9IndexBufferManager(IDirect3DDevice9* pkDevice) : m_spDevice(pkDevice) {}

NiDX9IndexBufferManager::~NiDX9IndexBufferManager()
{
    // The device holds its own reference to the bound index buffer, so unbinding comes first;
    // otherwise that buffer would outlive the release below.
    if (m_spDevice)
        m_spDevice->SetIndices(nullptr);
    ReleaseForReset();
}

void NiDX9IndexBufferManager::ReleaseForReset()
{
    m_spPoints.Reset();
    m_spLines.Reset();
    m_uiPointSize = 0;
    m_uiLineSize = 0;
}

bool NiDX9IndexBufferManager::Matches(IDirect3DIndexBuffer9* pkBuffer, uint32_t uiBytes, uint32_t uiUsage,
                                      D3DPOOL ePool) const
{
    // Usage and pool must be equal, but the size may be larger: a 2400-byte buffer serves a
    // 1200-byte request. A null buffer or a failed GetDesc counts as no match.
    D3DINDEXBUFFER_DESC kDesc{};
    return pkBuffer && SUCCEEDED(pkBuffer->GetDesc(&kDesc)) && kDesc.Format == D3DFMT_INDEX16 &&
           kDesc.Type == D3DRTYPE_INDEXBUFFER && kDesc.Usage == uiUsage && kDesc.Pool == ePool &&
           kDesc.Size >= uiBytes;
}

bool NiDX9IndexBufferManager::Recreate(NiD3DRef<IDirect3DIndexBuffer9>& spBuffer, uint32_t& uiSize, uint32_t uiBytes,
                                       uint32_t uiUsage, D3DPOOL ePool)
{
    // The old buffer goes before the new one is made, so a failure leaves a null reference with
    // size 0 and not a stale pair.
    spBuffer.Reset();
    uiSize = 0;
    IDirect3DIndexBuffer9* pkBuffer = nullptr;
    if (FAILED(m_spDevice->CreateIndexBuffer(uiBytes, uiUsage, D3DFMT_INDEX16, ePool, &pkBuffer, nullptr)))
        return false;
    spBuffer.Adopt(pkBuffer);
    uiSize = uiBytes;
    return true;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::PackBuffer(const uint16_t* pusIndices, uint32_t uiCount,
                                                           IDirect3DIndexBuffer9* pkOld, uint32_t& uiSize,
                                                           D3DPOOL ePool, uint32_t uiUsage)
{
    uint32_t uiBytes = 2 * uiCount;
    if (!pusIndices || uiCount == 0 || !m_spDevice)
        return nullptr;
    IDirect3DIndexBuffer9* pkBuffer = pkOld;
    if (!Matches(pkOld, uiBytes, uiUsage, ePool)) {
        pkBuffer = nullptr;
        if (FAILED(m_spDevice->CreateIndexBuffer(uiBytes, uiUsage, D3DFMT_INDEX16, ePool, &pkBuffer, nullptr)))
            return nullptr;
        // Written only for a new buffer; when pkOld is kept, the caller's size stays as it was.
        uiSize = uiBytes;
    }
    void* pvData = nullptr;
    if (FAILED(pkBuffer->Lock(0, uiBytes, &pvData, 0)) || !pvData) {
        // Only a buffer created in this call is released on failure; pkOld still belongs to the
        // caller.
        if (pkBuffer != pkOld)
            pkBuffer->Release();
        return nullptr;
    }
    std::memcpy(pvData, pusIndices, uiBytes);
    pkBuffer->Unlock();
    return pkBuffer;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::ResizeTempPointConnectivity(uint32_t uiQuads, bool bRefill,
                                                                            uint32_t uiUsage, D3DPOOL ePool)
{
    // 16-bit indices reach 4 * 16383 + 3 at most: callers draw larger sets in chunks.
    uint32_t uiBytes = 12 * uiQuads;
    // The last quad allowed, number 16383, ends at index 65535, the largest a uint16_t holds.
    if (uiQuads == 0 || uiQuads > 16384 || !m_spDevice)
        return nullptr;
    bool bMatch = Matches(m_spPoints.Get(), uiBytes, uiUsage, ePool);
    if (bMatch && !bRefill)
        return m_spPoints.Get();
    if (!bMatch && !Recreate(m_spPoints, m_uiPointSize, uiBytes, uiUsage, ePool))
        return nullptr;
    void* pvData = nullptr;
    // A refill covers the whole existing buffer, not just the request. With room for 100 quads, a
    // refill for 10 rewrites all 100, so a later call for 50 without bRefill can return the buffer
    // untouched.
    uint32_t uiFill = bMatch ? m_uiPointSize : uiBytes;
    if (FAILED(m_spPoints->Lock(0, uiFill, &pvData, 0)) || !pvData)
        return nullptr;
    auto* pusOut = static_cast<uint16_t*>(pvData);
    for (uint32_t i = 0; i < uiFill / 12; ++i) {
        uint16_t usBase = static_cast<uint16_t>(4 * i);
        // Quad 1 has base 4 and gives 4, 5, 6 and 4, 6, 7.
        const uint16_t ausQuad[6] = {usBase, uint16_t(usBase + 1), uint16_t(usBase + 2),
                                     usBase, uint16_t(usBase + 2), uint16_t(usBase + 3)};
        std::memcpy(pusOut + 6 * i, ausQuad, sizeof(ausQuad));
    }
    m_spPoints->Unlock();
    return m_spPoints.Get();
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::ResizeTempLineConnectivity(uint32_t uiVertices,
                                                                           const uint8_t* pucFlags,
                                                                           uint32_t& uiIndexCount, uint32_t uiUsage,
                                                                           D3DPOOL ePool)
{
    uiIndexCount = 0;
    if (uiVertices == 0 || !pucFlags || !m_spDevice)
        return nullptr;
    // A vertex adds at most one pair of two-byte indices, hence 4 bytes each, with one spare pair.
    // Flags 1, 0, 1 reserve 16 bytes and write 0, 1, 2, 0, so uiIndexCount ends at 4. The pairs
    // are rewritten on every call because they depend on the flags.
    uint32_t uiBytes = 4 * uiVertices + 4;
    if (!Matches(m_spLines.Get(), uiBytes, uiUsage, ePool) && !Recreate(m_spLines, m_uiLineSize, uiBytes, uiUsage, ePool))
        return nullptr;
    void* pvData = nullptr;
    if (FAILED(m_spLines->Lock(0, uiBytes, &pvData, 0)) || !pvData)
        return nullptr;
    auto* pusOut = static_cast<uint16_t*>(pvData);
    for (uint32_t i = 0; i + 1 < uiVertices; ++i)
        if (pucFlags[i]) {
            pusOut[uiIndexCount++] = static_cast<uint16_t>(i);
            pusOut[uiIndexCount++] = static_cast<uint16_t>(i + 1);
        }
    if (pucFlags[uiVertices - 1]) {
        pusOut[uiIndexCount++] = static_cast<uint16_t>(uiVertices - 1);
        pusOut[uiIndexCount++] = 0;
    }
    m_spLines->Unlock();
    return m_spLines.Get();
}
