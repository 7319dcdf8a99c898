#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/container/ni_hash_map.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiGeometryData;
class NiScreenPolygon;
class NiScreenTexture;
class NiSkinInstance;
class NiDX9VertexPool;

// A policy for where the vertices of geometry live on the device: static
// (shared 64 KB managed buffers per vertex format), unshared (one managed
// buffer per stream) or dynamic (default-pool rings written every frame).
class NiDX9GeometryGroup {
public:
    explicit NiDX9GeometryGroup(IDirect3DDevice9* pkDevice, uint32_t uiKeyBits = 0)
        : m_spDevice(pkDevice), m_uiKeyBits(uiKeyBits)
    {
    }
    NiDX9GeometryGroup(const NiDX9GeometryGroup&) = delete;
    NiDX9GeometryGroup& operator=(const NiDX9GeometryGroup&) = delete;
    virtual ~NiDX9GeometryGroup() = default;

    virtual void Purge() {}
    virtual NiDX9GeometryBufferData* CreateScreenTextureData(NiScreenTexture* pkTexture, uint32_t uiKey);
    virtual NiDX9GeometryBufferData* CreateScreenPolygonData(NiScreenPolygon* pkPolygon, uint32_t uiKey);
    // For a skin partition (pkPartition) or a geometry data.
    virtual NiDX9GeometryBufferData* CreateGeometryData(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                        NiSkinPartition::Partition* pkPartition, uint32_t uiKey);
    virtual void RemoveScreenTextureData(NiScreenTexture* pkTexture);
    virtual void RemoveScreenPolygonData(NiScreenPolygon* pkPolygon);
    virtual void RemovePartitionData(NiSkinPartition::Partition* pkPartition);
    virtual void RemoveGeometryData(NiGeometryData* pkData);
    virtual bool CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) = 0;
    virtual void ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) = 0;
    virtual bool IsDynamic() const { return false; }

    // Gives the data (or, with a partition set, every partition) buffer data
    // when it has none yet.
    void AddObject(NiGeometryData* pkData, NiSkinInstance* pkSkin, NiSkinPartition* pkSkinPartition);

    uint32_t GetObjectCount() const { return m_uiObjectCount; }
    uint32_t GetKeyBits() const { return m_uiKeyBits; }
    IDirect3DDevice9* GetDevice() const { return m_spDevice.Get(); }

protected:
    void Join(NiDX9GeometryBufferData* pkBufferData);
    // Takes the record out of the group and destroys it.
    void Remove(NiDX9GeometryBufferData* pkBufferData);

    NiD3DRef<IDirect3DDevice9> m_spDevice;
    uint32_t m_uiKeyBits;
    uint32_t m_uiObjectCount = 0;
};

// Many objects' vertices sub-allocated from shared managed buffers, one pool
// per vertex format.
class NiDX9StaticGeometryGroup : public NiDX9GeometryGroup {
public:
    using NiDX9GeometryGroup::NiDX9GeometryGroup;
    ~NiDX9StaticGeometryGroup() override;

    void Purge() override;
    bool CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
    NiDX9VertexPool* GetPool(uint32_t uiFVF) const;

private:
    NiHashMap<uint32_t, NiDX9VertexPool*> m_kPools{37};
};

// One managed vertex buffer per object stream.
class NiDX9UnsharedGeometryGroup : public NiDX9GeometryGroup {
public:
    using NiDX9GeometryGroup::NiDX9GeometryGroup;
    bool CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
};

// A dynamic default-pool buffer used as a ring.
struct NiDX9DynamicBuffer {
    // The size a ring of one stream starts at. Each wrap discards the buffer,
    // and a discard costs the device new storage and an upload of the whole
    // buffer, where an appended lock writes only its own bytes without waiting
    // for the draws before it. A ring only as large as its largest request
    // wraps on almost every lock (every skinned figure a frame); at this size
    // it wraps once in many figures.
    static constexpr uint32_t MIN_APPEND_CAPACITY = 2 * 1024 * 1024;
    // A ring rotated between the streams of one object discards at every
    // lock, so it starts small and grows to its largest request.
    static constexpr uint32_t MIN_ROTATING_CAPACITY = 2048;

    uint32_t m_uiCapacity = 0;
    uint32_t m_uiPosition = 0;
    uint32_t m_uiFVF = 0;
    NiD3DRef<IDirect3DVertexBuffer9> m_spBuffer;

    // Reserves n bytes: offset and lock flags (DISCARD at offset 0, else
    // NOOVERWRITE); false when the buffer cannot be created.
    bool Reserve(IDirect3DDevice9* pkDevice, uint32_t uiBytes, bool bForceDiscard, uint32_t& uiOffset,
                 uint32_t& uiLockFlags);
};

// Vertices written every frame into rings of dynamic buffers.
class NiDX9DynamicGeometryGroup : public NiDX9GeometryGroup {
public:
    using NiDX9GeometryGroup::NiDX9GeometryGroup;
    ~NiDX9DynamicGeometryGroup() override;

    void Purge() override;
    NiDX9GeometryBufferData* CreateScreenTextureData(NiScreenTexture* pkTexture, uint32_t uiKey) override;
    NiDX9GeometryBufferData* CreateScreenPolygonData(NiScreenPolygon* pkPolygon, uint32_t uiKey) override;
    NiDX9GeometryBufferData* CreateGeometryData(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                NiSkinPartition::Partition* pkPartition, uint32_t uiKey) override;
    void RemoveScreenTextureData(NiScreenTexture* pkTexture) override;
    void RemoveScreenPolygonData(NiScreenPolygon* pkPolygon) override;
    void RemovePartitionData(NiSkinPartition::Partition* pkPartition) override;
    void RemoveGeometryData(NiGeometryData* pkData) override;
    bool CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream) override;
    bool IsDynamic() const override { return true; }

    // The ring of a stream key (FVF, or 0x80000000 | stride without one).
    NiDX9DynamicBuffer* GetBuffer(uint32_t uiKey) const;

private:
    struct Ring {
        NiDX9DynamicBuffer m_kBuffer;
        NiDX9StreamRecord m_kRecord;
    };
    NiHashMap<uint32_t, Ring*> m_kRings{37};
    std::vector<std::unique_ptr<Ring>> m_kRotating;
    uint32_t m_uiCursor = 0;
};

// Creates the groups and attaches buffer data to geometry; while one exists
// it is the process-wide current manager.
class NiDX9GeometryGroupManager {
public:
    enum GroupType : uint32_t { STATIC = 0, UNSHARED = 1, DYNAMIC = 2 };

    NiDX9GeometryGroupManager(IDirect3DDevice9* pkDevice, bool bHardwareSkinning);
    NiDX9GeometryGroupManager(const NiDX9GeometryGroupManager&) = delete;
    NiDX9GeometryGroupManager& operator=(const NiDX9GeometryGroupManager&) = delete;
    virtual ~NiDX9GeometryGroupManager();

    static NiDX9GeometryGroupManager* GetCurrent();

    virtual NiDX9GeometryGroup* CreateGroup(uint32_t uiType, uint32_t uiKeyBits = 0);
    virtual bool DestroyGroup(NiDX9GeometryGroup* pkGroup);
    virtual bool IsEmpty(const NiDX9GeometryGroup* pkGroup) const;
    virtual bool AddScreenTexture(NiDX9GeometryGroup* pkGroup, NiScreenTexture* pkTexture, uint32_t uiKey = 0);
    virtual bool AddScreenPolygon(NiDX9GeometryGroup* pkGroup, NiScreenPolygon* pkPolygon, uint32_t uiKey = 0);
    virtual bool AddGeometryData(NiDX9GeometryGroup* pkGroup, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                 uint32_t uiKey = 0);
    virtual bool RemoveScreenTexture(NiScreenTexture* pkTexture);
    virtual bool RemoveScreenPolygon(NiScreenPolygon* pkPolygon);
    virtual bool RemoveGeometryData(NiGeometryData* pkData, NiSkinInstance* pkSkin);

    void SetHardwareSkinning(bool bOn) { m_bHardwareSkinning = bOn; }
    uint32_t GetGroupCount() const { return static_cast<uint32_t>(m_kGroups.size()); }

private:
    void PurgeIfEmpty(NiDX9GeometryGroup* pkGroup);

    std::vector<std::unique_ptr<NiDX9GeometryGroup>> m_kGroups;
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    bool m_bHardwareSkinning;
    NiDX9GeometryGroup* m_pkUnshared = nullptr;
    NiDX9GeometryGroup* m_pkDynamic = nullptr;
};
