#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/dx9/common/ni_d3d_ref.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiDX9GeometryGroup;
class NiDX9VertexChunk;

// One stream's share of a vertex buffer: a sub-allocation of a static chunk,
// an unshared buffer of its own, or a dynamic ring reservation.
struct NiDX9StreamRecord {
    NiDX9VertexChunk* m_pkChunk = nullptr;
    IDirect3DVertexBuffer9* m_pkBuffer = nullptr;
    uint32_t m_uiOffset = 0;
    uint32_t m_uiSize = 0;
    uint32_t m_uiIndex = 0;
    uint32_t m_uiLockFlags = 0;
};

// The vertex streams and index buffer of one geometry data or skin partition
// on the device. Created and destroyed by a geometry group; stream records
// belong to that group. What every draw reads (the primitive description,
// the index buffer, the key, the stream count and the first stream) shares
// the record's first cache line.
class alignas(64) NiDX9GeometryBufferData {
public:
    enum : uint32_t {
        KEY_GROUP_MASK = 0x007FFFFF,
        KEY_NORMALS = 0x00800000,
        KEY_TEXTURE_SHIFT = 24,
    };
    // Direct3D 9 draws from at most 16 streams; they are kept in place, so
    // that the draw path reads them without another indirection.
    static constexpr uint32_t MAX_STREAMS = 16;

    explicit NiDX9GeometryBufferData(NiDX9GeometryGroup* pkGroup) : m_pkGroup(pkGroup) {}
    ~NiDX9GeometryBufferData();
    NiDX9GeometryBufferData(const NiDX9GeometryBufferData&) = delete;
    NiDX9GeometryBufferData& operator=(const NiDX9GeometryBufferData&) = delete;

    static uint32_t MakeKey(uint32_t uiGroupKey, bool bNormals, uint32_t uiTextureSets)
    {
        return (uiGroupKey & KEY_GROUP_MASK) | (bNormals ? uint32_t(KEY_NORMALS) : 0u) | ((uiTextureSets & 0x3F) << KEY_TEXTURE_SHIFT);
    }

    // Keeps the first min(old, n) streams; the rest are released through the
    // group. Counts past MAX_STREAMS are held to it.
    void SetStreamCount(uint32_t uiCount);
    uint32_t GetStreamCount() const { return m_uiStreamCount; }
    // At least one stream and every stream holds a vertex buffer.
    bool IsComplete() const;
    // Releases every stream through the group and leaves none.
    void ReleaseStreams();
    void ReleaseIndexBuffer();

    NiDX9StreamRecord* GetStream(uint32_t uiStream) const
    {
        return uiStream < m_uiStreamCount ? m_akStreams[uiStream].m_pkRecord : nullptr;
    }
    void SetStream(uint32_t uiStream, NiDX9StreamRecord* pkRecord)
    {
        if (uiStream < m_uiStreamCount)
            m_akStreams[uiStream].m_pkRecord = pkRecord;
    }
    // Forgets the stream records without releasing them (dynamic streams are not owned).
    void ForgetStreams();
    uint32_t GetStride(uint32_t uiStream) const { return uiStream < m_uiStreamCount ? m_akStreams[uiStream].m_uiStride : 0; }
    void SetStride(uint32_t uiStream, uint32_t uiStride)
    {
        if (uiStream < m_uiStreamCount)
            m_akStreams[uiStream].m_uiStride = uiStride;
    }

    // Room for the first stream's record of a group that gives each object a
    // vertex buffer of its own: held in the object, so that a draw finds the
    // record at a known place instead of through another cold pointer.
    NiDX9StreamRecord* GetOwnRecord() { return &m_kOwnRecord; }
    const NiDX9StreamRecord* GetOwnRecord() const { return &m_kOwnRecord; }

    NiDX9GeometryGroup* GetGroup() const { return m_pkGroup; }
    // The bytes from the record's start that every draw reads: up to the
    // first stream's slot.
    static constexpr uint32_t DrawBytes();
    void SetGroup(NiDX9GeometryGroup* pkGroup) { m_pkGroup = pkGroup; }

    uint32_t m_uiFVF = 0;
    uint32_t m_uiVertexCount = 0;
    NiD3DRef<IDirect3DIndexBuffer9> m_spIndexBuffer;
    uint32_t m_uiBaseVertexIndex = 0;
    D3DPRIMITIVETYPE m_ePrimitiveType = D3DPT_TRIANGLELIST;
    uint32_t m_uiPrimitiveCount = 0;
    uint32_t m_uiStripCount = 0;
    const uint16_t* m_pusStripLengths = nullptr;
    uint32_t m_uiKey = 0;

private:
    struct StreamSlot {
        NiDX9StreamRecord* m_pkRecord = nullptr;
        uint32_t m_uiStride = 0;
    };

    uint32_t m_uiStreamCount = 0;
    std::array<StreamSlot, MAX_STREAMS> m_akStreams{};

public:
    uint32_t m_uiIndexCount = 0;
    uint32_t m_uiIndexBufferSize = 0;
    NiD3DRef<IDirect3DVertexDeclaration9> m_spDeclaration;
    const uint16_t* m_pusIndices = nullptr;

private:
    NiDX9StreamRecord m_kOwnRecord;
    NiDX9GeometryGroup* m_pkGroup;
};

// offsetof of this class (no virtual bases) is supported by every compiler the
// project builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr uint32_t NiDX9GeometryBufferData::DrawBytes()
{
    return uint32_t(offsetof(NiDX9GeometryBufferData, m_akStreams) + sizeof(StreamSlot));
}
#pragma GCC diagnostic pop
