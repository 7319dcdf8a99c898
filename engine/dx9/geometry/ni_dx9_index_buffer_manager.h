#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "platform/d3d9/d3d9_interfaces.h"

// Creates and fills 16-bit index buffers, and keeps the shared connectivity
// buffers of particle quads and line sets.
class NiDX9IndexBufferManager : public NiCountedObject {
public:
    explicit NiDX9IndexBufferManager(IDirect3DDevice9* pkDevice);
    ~NiDX9IndexBufferManager() override;

    // The old buffer when it matches and is large enough, else a new one; the
    // indices are copied in. Null on failure (a new buffer is then released).
    // The caller owns one reference to the result when it differs from pkOld.
    IDirect3DIndexBuffer9* PackBuffer(const uint16_t* pusIndices, uint32_t uiCount, IDirect3DIndexBuffer9* pkOld,
                                      uint32_t& uiSize, D3DPOOL ePool, uint32_t uiUsage);
    // Two triangles per quad: 4i, 4i+1, 4i+2, 4i, 4i+2, 4i+3.
    IDirect3DIndexBuffer9* ResizeTempPointConnectivity(uint32_t uiQuads, bool bRefill, uint32_t uiUsage,
                                                       D3DPOOL ePool);
    // Pairs (i, i+1) for set flags, (n-1, 0) when the last flag is set.
    IDirect3DIndexBuffer9* ResizeTempLineConnectivity(uint32_t uiVertices, const uint8_t* pucFlags,
                                                      uint32_t& uiIndexCount, uint32_t uiUsage, D3DPOOL ePool);
    void ReleaseForReset();

    uint32_t GetPointConnectivitySize() const { return m_uiPointSize; }

private:
    bool Matches(IDirect3DIndexBuffer9* pkBuffer, uint32_t uiBytes, uint32_t uiUsage, D3DPOOL ePool) const;
    // Drops spBuffer and creates a 16-bit index buffer of uiBytes in its place;
    // uiSize follows the buffer (0 when creation fails).
    bool Recreate(NiD3DRef<IDirect3DIndexBuffer9>& spBuffer, uint32_t& uiSize, uint32_t uiBytes, uint32_t uiUsage,
                  D3DPOOL ePool);

    NiD3DRef<IDirect3DDevice9> m_spDevice;
    NiD3DRef<IDirect3DIndexBuffer9> m_spPoints;
    uint32_t m_uiPointSize = 0;
    NiD3DRef<IDirect3DIndexBuffer9> m_spLines;
    uint32_t m_uiLineSize = 0;
};
