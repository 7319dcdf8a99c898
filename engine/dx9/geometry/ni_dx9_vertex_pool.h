#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiDX9VertexPool;

// One managed vertex buffer of a pool, sub-allocated at its high-water mark.
class NiDX9VertexChunk {
public:
    NiDX9VertexPool* m_pkPool = nullptr;
    NiD3DRef<IDirect3DVertexBuffer9> m_spBuffer;
    uint32_t m_uiSize = 0;
    uint32_t m_uiHighWater = 0;
    uint32_t m_uiFreeAtEnd = 0;
    uint32_t m_uiTotalFree = 0;
    std::vector<NiDX9StreamRecord*> m_kAllocations;
};

// The static group's buffers of one vertex format: 64 KB managed chunks, a
// free list by ascending free space at the end.
class NiDX9VertexPool {
public:
    enum : uint32_t { CHUNK_SIZE = 65536, MIN_FREE = 128, OPTION_EXACT = 0x10000000 };

    NiDX9VertexPool(IDirect3DDevice9* pkDevice, uint32_t uiFVF, uint32_t uiOptions = 0);
    ~NiDX9VertexPool();
    NiDX9VertexPool(const NiDX9VertexPool&) = delete;
    NiDX9VertexPool& operator=(const NiDX9VertexPool&) = delete;

    // A sub-allocation of n bytes, or null when no buffer can be created.
    NiDX9StreamRecord* Allocate(uint32_t uiBytes, bool bNewChunk);
    // Frees a sub-allocation; an emptied chunk is released.
    static void Free(NiDX9StreamRecord* pkRecord);

    // Live chunks (a released chunk leaves an empty slot for the next one).
    uint32_t GetChunkCount() const
    {
        return static_cast<uint32_t>(m_kChunks.size() - std::count(m_kChunks.begin(), m_kChunks.end(), nullptr));
    }
    const std::vector<NiDX9VertexChunk*>& GetFreeList() const { return m_kFreeList; }

private:
    void InsertFree(NiDX9VertexChunk* pkChunk);
    void RemoveFree(NiDX9VertexChunk* pkChunk);
    void Release(NiDX9VertexChunk* pkChunk);

    NiD3DRef<IDirect3DDevice9> m_spDevice;
    uint32_t m_uiFVF;
    uint32_t m_uiOptions;
    std::vector<NiDX9VertexChunk*> m_kChunks;
    std::vector<NiDX9VertexChunk*> m_kFreeList;
};
