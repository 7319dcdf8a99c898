#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/ni_object.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiDX9GeometryBufferData;
class NiDX9Renderer;
class NiDX9VertexBufferManager;
class NiGeometryData;
class NiSkinInstance;
struct NiDX9StreamRecord;

// Extra per-vertex streams a shader hands to the packer; for a stream number
// it answers the data, element size, stride and source kind.
class NiD3DExtraStreams {
public:
    virtual ~NiD3DExtraStreams() = default;
    virtual bool GetStream(uint32_t uiStream, const void*& pvData, uint32_t& uiElementSize, uint32_t& uiStride,
                           uint32_t& uiSourceKind) const = 0;
};

// What a declaration entry packs.
enum NiVertexDataSource : int32_t {
    SOURCE_UNUSED = -1,
    SOURCE_POSITION = 0,
    SOURCE_BLENDWEIGHT = 1,
    SOURCE_BLENDINDICES = 2,
    SOURCE_NORMAL = 3,
    SOURCE_COLOR = 4,
    SOURCE_TEXCOORD0 = 5,
    SOURCE_TEXCOORD7 = 12,
    SOURCE_TANGENT = 13,
    SOURCE_BINORMAL = 14,
};
// A data source with the high bit set names an extra stream (low 31 bits).
constexpr uint32_t NI_EXTRA_STREAM_BIT = 0x80000000u;

// A shader's vertex layout: per stream a table of entries saying which data
// source goes into which element of which declaration type. It builds the
// Direct3D declaration and packs each stream through the converter table.
class NiDX9VertexLayout : public NiObject {
public:
    struct Entry {
        uint32_t m_uiReserved = 0;
        uint32_t m_uiOffset = 0;
        int32_t m_iSource = SOURCE_UNUSED;
        uint32_t m_uiType = 17;
        uint32_t m_uiMethod = 0;
        uint32_t m_uiUsage = 0;
        uint32_t m_uiUsageIndex = 0;

        bool IsUsed() const { return m_iSource != SOURCE_UNUSED && m_uiType != 17; }
    };
    struct Stream {
        bool m_bHasEntries = false;
        std::vector<Entry> m_akEntries;
        uint32_t m_uiStride = 0;
    };

    // Null when the stream count exceeds the device's MaxStreams.
    static NiDX9VertexLayout* Create(NiDX9Renderer* pkRenderer, uint32_t uiEntriesPerStream, uint32_t uiStreamCount);
    // For tests and renderers being built: an explicit device, manager and stream limit.
    static NiDX9VertexLayout* Create(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkManager,
                                     uint32_t uiMaxStreams, uint32_t uiEntriesPerStream, uint32_t uiStreamCount);
    ~NiDX9VertexLayout() override;

    virtual bool SetEntry(uint32_t uiStream, uint32_t uiEntry, uint32_t uiIgnored, int32_t iSource, uint32_t uiType,
                          uint32_t uiUsage, uint32_t uiUsageIndex, uint32_t uiMethod);
    virtual bool SetParameterEntry(uint32_t uiEntry, uint32_t uiIgnored, int32_t iSource, uint32_t uiType,
                                   uint32_t uiStream);
    virtual bool RemoveEntry(uint32_t uiEntry, uint32_t uiStream);
    virtual bool Unused3(uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool ClearStream(uint32_t uiStream);
    virtual uint32_t GetStreamStride(uint32_t uiStream);
    virtual NiDX9StreamRecord* PackBuffer(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                          NiSkinPartition::Partition* pkPartition, const NiD3DExtraStreams* pkExtra,
                                          uint32_t uiDirtyFlags, NiDX9StreamRecord* pkRecord, uint32_t uiStream,
                                          void* pvLocked, NiDX9GeometryBufferData* pkBufferData = nullptr);
    virtual bool GetDeclaration(IDirect3DVertexDeclaration9*& pkDeclaration, uint32_t& uiStreamCount);
    virtual IDirect3DVertexDeclaration9* GetD3DDeclaration();

    uint32_t GetStreamCount() const { return static_cast<uint32_t>(m_akStreams.size()); }
    uint32_t GetEntriesPerStream() const { return m_uiEntriesPerStream; }
    const Entry* GetEntry(uint32_t uiStream, uint32_t uiEntry) const;
    bool IsDirty() const { return m_bDirty; }
    const std::vector<D3DVERTEXELEMENT9>& GetElements() const { return m_akElements; }

private:
    NiDX9VertexLayout(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkManager, uint32_t uiEntriesPerStream,
                      uint32_t uiStreamCount);
    void MarkDirty();

    NiDX9VertexBufferManager* m_pkManager;
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    uint32_t m_uiEntriesPerStream;
    std::vector<Stream> m_akStreams;
    bool m_bDirty = false;
    std::vector<D3DVERTEXELEMENT9> m_akElements;
    NiD3DRef<IDirect3DVertexDeclaration9> m_spDeclaration;
};
