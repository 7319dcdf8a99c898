/*
 * Places the vertex streams of geometry, skin partitions and screen elements in Direct3D 9 vertex
 * buffers under three policies: pooled by vertex format, one buffer per stream, or reused dynamic
 * buffers. The manager owns the groups and passes add and remove requests to them; a group builds
 * a buffer-data object, counts it and hangs it on the engine object as renderer data. Vertex
 * memory is a separate step: CreateStream needs the vertex count, FVF, stream count and strides
 * set first. Removal goes through the group recorded in the buffer data, and a group whose count
 * falls to zero is purged.
 */
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"

#include <algorithm>

#include "engine/dx9/geometry/ni_dx9_vertex_pool.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_screen_geometry_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// Refers to the most recently constructed manager that is still alive, or null; it does not own
// it.
NiDX9GeometryGroupManager* gpkCurrentManager = nullptr;

constexpr uint16_t DIRTY_ALL = 0x0FFF;

// Picks the ring for single-stream dynamic data. Without an FVF the stride serves as key, marked
// by the top bit: a stride of 32 gives 0x80000020. Data sharing such a ring has one stride, so
// every offset in it is a whole number of vertices.
uint32_t StreamKey(const NiDX9GeometryBufferData& kData, uint32_t uiStream)
{
    return kData.m_uiFVF ? kData.m_uiFVF : 0x80000000u | kData.GetStride(uiStream);
}

}  // namespace

// ---- Base group ----------------------------------------------------------------

void NiDX9GeometryGroup::Join(NiDX9GeometryBufferData* pkBufferData)
{
    // The mask confines the group's bits to the low 23, so they cannot disturb the normals flag or
    // the texture-set count that MakeKey placed above them.
    pkBufferData->m_uiKey |= m_uiKeyBits & NiDX9GeometryBufferData::KEY_GROUP_MASK;
    ++m_uiObjectCount;
}

// Undoes Join and destroys the object. Null returns before the count changes, so removing an
// element that has no renderer data is harmless to the count. The callers must clear their
// renderer-data pointer afterwards, since it refers to deleted memory.
void NiDX9GeometryGroup::Remove(NiDX9GeometryBufferData* pkBufferData)
{
    if (!pkBufferData)
        return;
    --m_uiObjectCount;
    // Streams go back while the object still knows its group; the destructor's own ReleaseStreams
    // then finds a count of zero and does nothing.
    pkBufferData->ReleaseStreams();
    pkBufferData->ReleaseIndexBuffer();
    delete pkBufferData;
}

NiDX9GeometryBufferData* NiDX9GeometryGroup::CreateScreenTextureData(NiScreenTexture* pkTexture, uint32_t uiKey)
{
    auto* pkData = new NiDX9GeometryBufferData(this);
    pkData->m_ePrimitiveType = D3DPT_TRIANGLELIST;
    pkData->m_uiKey = NiDX9GeometryBufferData::MakeKey(uiKey, false, 1);
    Join(pkData);
    pkTexture->SetRendererData(pkData);
    return pkData;
}

NiDX9GeometryBufferData* NiDX9GeometryGroup::CreateScreenPolygonData(NiScreenPolygon* pkPolygon, uint32_t uiKey)
{
    auto* pkData = new NiDX9GeometryBufferData(this);
    pkData->m_ePrimitiveType = D3DPT_TRIANGLEFAN;
    // The texture-set field of the key is only 0 or 1 here, depending on whether the polygon has
    // texture coordinates at all.
    pkData->m_uiKey = NiDX9GeometryBufferData::MakeKey(uiKey, false, pkPolygon->GetTextures() ? 1 : 0);
    Join(pkData);
    pkPolygon->SetRendererData(pkData);
    return pkData;
}

// Creates the description of one draw unit, without any vertex memory. A partition decides the
// primitive type by its strip count; otherwise the class of the geometry data does. The skin
// instance is not used at this level.
NiDX9GeometryBufferData* NiDX9GeometryGroup::CreateGeometryData(NiGeometryData* pkData, NiSkinInstance*,
                                                                NiSkinPartition::Partition* pkPartition,
                                                                uint32_t uiKey)
{
    auto* pkBuffers = new NiDX9GeometryBufferData(this);
    if (pkPartition)
        pkBuffers->m_ePrimitiveType = pkPartition->m_usStrips ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
    else if (NiIsKindOf(&NiTriStripsData::ms_kClassInfo, pkData))
        pkBuffers->m_ePrimitiveType = D3DPT_TRIANGLESTRIP;
    else
        pkBuffers->m_ePrimitiveType = D3DPT_TRIANGLELIST;
    // For example, key 5 with normals and two texture sets gives 0x02800005, before Join adds the
    // group's bits.
    pkBuffers->m_uiKey = NiDX9GeometryBufferData::MakeKey(uiKey, pkData->GetNormals() != nullptr,
                                                          pkData->GetTextureSets());
    Join(pkBuffers);
    // A partition carries its own buffers, so several partitions can share one geometry data
    // without overwriting each other's pointer. Removal has to look in both places for the same
    // reason.
    if (pkPartition)
        pkPartition->m_pvRendererData = pkBuffers;
    else
        pkData->SetRendererData(pkBuffers);
    return pkBuffers;
}

void NiDX9GeometryGroup::RemoveScreenTextureData(NiScreenTexture* pkTexture)
{
    Remove(static_cast<NiDX9GeometryBufferData*>(pkTexture->GetRendererData()));
    pkTexture->SetRendererData(nullptr);
}

void NiDX9GeometryGroup::RemoveScreenPolygonData(NiScreenPolygon* pkPolygon)
{
    Remove(static_cast<NiDX9GeometryBufferData*>(pkPolygon->GetRendererData()));
    pkPolygon->SetRendererData(nullptr);
}

void NiDX9GeometryGroup::RemovePartitionData(NiSkinPartition::Partition* pkPartition)
{
    Remove(static_cast<NiDX9GeometryBufferData*>(pkPartition->m_pvRendererData));
    pkPartition->m_pvRendererData = nullptr;
}

void NiDX9GeometryGroup::RemoveGeometryData(NiGeometryData* pkData)
{
    Remove(static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData()));
    pkData->SetRendererData(nullptr);
}

// Adds an object with key 0 unless it already has buffers. If there are partitions, each gets its
// own buffer data and the geometry data's pointer is left alone.
void NiDX9GeometryGroup::AddObject(NiGeometryData* pkData, NiSkinInstance* pkSkin, NiSkinPartition* pkSkinPartition)
{
    if (!pkData)
        return;
    if (pkSkinPartition && pkSkinPartition->GetPartitionCount() > 0) {
        // Partitions are filled together in one loop, so the first one stands for the whole set.
        if (pkSkinPartition->GetPartitions()[0].m_pvRendererData)
            return;
        for (uint32_t i = 0; i < pkSkinPartition->GetPartitionCount(); ++i)
            CreateGeometryData(pkData, pkSkin, &pkSkinPartition->GetPartitions()[i], 0);
        return;
    }
    if (!pkData->GetRendererData())
        CreateGeometryData(pkData, pkSkin, nullptr, 0);
}

// ---- Static group ----------------------------------------------------------------

NiDX9StaticGeometryGroup::~NiDX9StaticGeometryGroup()
{
    Purge();
}

// Deletes every pool along with the map entries. No stream may still hold a record from these
// pools; the manager calls this only once the object count is zero.
void NiDX9StaticGeometryGroup::Purge()
{
    for (auto pos = m_kPools.GetFirstPos(); pos;) {
        uint32_t uiFVF = 0;
        NiDX9VertexPool* pkPool = nullptr;
        m_kPools.GetNext(pos, uiFVF, pkPool);
        delete pkPool;
    }
    m_kPools.RemoveAll();
}

NiDX9VertexPool* NiDX9StaticGeometryGroup::GetPool(uint32_t uiFVF) const
{
    NiDX9VertexPool* pkPool = nullptr;
    m_kPools.GetAt(uiFVF, pkPool);
    return pkPool;
}

// Sub-allocates the stream from the pool for its FVF, creating the pool on first use. A stream
// index past the count reads a stride of 0, which makes the size 0 and fails here too. A failed
// allocation leaves the slot as it was, while a new pool stays in the map for later requests.
bool NiDX9StaticGeometryGroup::CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    uint32_t uiStride = pkBufferData->GetStride(uiStream);
    uint32_t uiBytes = pkBufferData->m_uiVertexCount * uiStride;
    if (uiBytes == 0)
        return false;
    NiDX9VertexPool* pkPool = GetPool(pkBufferData->m_uiFVF);
    if (!pkPool) {
        pkPool = new NiDX9VertexPool(m_spDevice.Get(), pkBufferData->m_uiFVF);
        m_kPools.SetAt(pkBufferData->m_uiFVF, pkPool);
    }
    NiDX9StreamRecord* pkRecord = pkPool->Allocate(uiBytes, pkBufferData->GetStreamCount() > 1);
    if (!pkRecord)
        return false;
    pkBufferData->SetStream(uiStream, pkRecord);
    // Converts bytes to vertices: offset 3200 with a stride of 32 gives base vertex 100. The
    // division drops any remainder, so the offset must be a multiple of the stride.
    pkBufferData->m_uiBaseVertexIndex = pkRecord->m_uiOffset / uiStride;
    return true;
}

void NiDX9StaticGeometryGroup::ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    NiDX9StreamRecord* pkRecord = pkBufferData->GetStream(uiStream);
    // Free works from the record alone, so no pool lookup by FVF is needed.
    if (pkRecord)
        NiDX9VertexPool::Free(pkRecord);
    pkBufferData->SetStream(uiStream, nullptr);
}

// ---- Unshared group ----------------------------------------------------------------

bool NiDX9UnsharedGeometryGroup::CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    // Managed-pool buffers are restored by Direct3D after a device reset, so this group needs no
    // rebuild step for them.
    uint32_t uiBytes = pkBufferData->m_uiVertexCount * pkBufferData->GetStride(uiStream);
    IDirect3DVertexBuffer9* pkBuffer = nullptr;
    if (uiBytes == 0 || FAILED(m_spDevice->CreateVertexBuffer(uiBytes, D3DUSAGE_WRITEONLY, pkBufferData->m_uiFVF,
                                                              D3DPOOL_MANAGED, &pkBuffer, nullptr)))
        return false;
    // Stream 0 uses the record embedded in the buffer data and further streams get one from the
    // heap. ReleaseStream must tell the two apart. The slot should be empty on entry, because
    // SetStream replaces the pointer without releasing what it held.
    NiDX9StreamRecord* pkRecord = uiStream == 0 ? pkBufferData->GetOwnRecord() : new NiDX9StreamRecord;
    *pkRecord = NiDX9StreamRecord{};
    pkRecord->m_pkBuffer = pkBuffer;
    pkRecord->m_uiSize = uiBytes;
    pkBufferData->SetStream(uiStream, pkRecord);
    return true;
}

void NiDX9UnsharedGeometryGroup::ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    NiDX9StreamRecord* pkRecord = pkBufferData->GetStream(uiStream);
    if (pkRecord) {
        if (pkRecord->m_pkBuffer)
            pkRecord->m_pkBuffer->Release();
        // The embedded record is part of the buffer data and must never be passed to delete;
        // resetting it also drops the stale buffer pointer.
        if (pkRecord == pkBufferData->GetOwnRecord())
            *pkRecord = NiDX9StreamRecord{};
        else
            delete pkRecord;
    }
    pkBufferData->SetStream(uiStream, nullptr);
}

// ---- Dynamic group ----------------------------------------------------------------

bool NiDX9DynamicBuffer::Reserve(IDirect3DDevice9* pkDevice, uint32_t uiBytes, bool bForceDiscard,
                                 uint32_t& uiOffset, uint32_t& uiLockFlags)
{
    if (m_uiCapacity < uiBytes) {
        m_spBuffer.Reset();
        // Growth keeps multiples of 16 as they are and otherwise rounds down and adds 32: 96 stays
        // 96, while 100 becomes 96 + 32 = 128.
        m_uiCapacity = (uiBytes & 0xF) == 0 ? uiBytes : (uiBytes & ~0xFu) + 32;
    }
    if (!m_spBuffer) {
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        // On failure the capacity is kept and the buffer stays null, so the next call tries the
        // creation again.
        if (FAILED(pkDevice->CreateVertexBuffer(m_uiCapacity, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, m_uiFVF,
                                                D3DPOOL_DEFAULT, &pkBuffer, nullptr)))
            return false;
        m_spBuffer.Adopt(pkBuffer);
        m_uiPosition = 0;
    }
    // The position never exceeds the capacity, so the subtraction cannot wrap. Position 0 means a
    // new buffer, whose first lock is a discard.
    if (bForceDiscard || m_uiPosition == 0 || m_uiCapacity - m_uiPosition < uiBytes) {
        uiOffset = 0;
        m_uiPosition = uiBytes;
        // Discard lets the driver supply fresh memory while the GPU still reads the old contents,
        // which is what allows writing from offset 0 again.
        uiLockFlags = D3DLOCK_DISCARD;
    } else {
        uiOffset = m_uiPosition;
        m_uiPosition += uiBytes;
        // No-overwrite promises that ranges handed out since the last discard stay untouched, so
        // the lock need not wait for the GPU. Only appending past them keeps that promise.
        uiLockFlags = D3DLOCK_NOOVERWRITE;
    }
    return true;
}

NiDX9DynamicGeometryGroup::~NiDX9DynamicGeometryGroup()
{
    // Purge releases the buffers but keeps the keyed rings, which the map holds as raw pointers,
    // so they are deleted separately.
    Purge();
    for (auto pos = m_kRings.GetFirstPos(); pos;) {
        uint32_t uiKey = 0;
        Ring* pkRing = nullptr;
        m_kRings.GetNext(pos, uiKey, pkRing);
        delete pkRing;
    }
    m_kRings.RemoveAll();
}

// Releases the default-pool buffers, which Direct3D requires to be gone before a device reset.
// Keyed rings survive with their capacity, so the next Reserve recreates a buffer of the same
// size. Rotating rings are destroyed together with their records, so no stream may still point at
// one.
void NiDX9DynamicGeometryGroup::Purge()
{
    for (auto pos = m_kRings.GetFirstPos(); pos;) {
        uint32_t uiKey = 0;
        Ring* pkRing = nullptr;
        m_kRings.GetNext(pos, uiKey, pkRing);
        pkRing->m_kBuffer.m_spBuffer.Reset();
        pkRing->m_kBuffer.m_uiPosition = 0;
        pkRing->m_kRecord.m_pkBuffer = nullptr;
    }
    m_kRotating.clear();
    m_uiCursor = 0;
}

NiDX9DynamicBuffer* NiDX9DynamicGeometryGroup::GetBuffer(uint32_t uiKey) const
{
    Ring* pkRing = nullptr;
    return m_kRings.GetAt(uiKey, pkRing) ? &pkRing->m_kBuffer : nullptr;
}

NiDX9GeometryBufferData* NiDX9DynamicGeometryGroup::CreateScreenTextureData(NiScreenTexture* pkTexture,
                                                                             uint32_t uiKey)
{
    NiDX9GeometryBufferData* pkData = NiDX9GeometryGroup::CreateScreenTextureData(pkTexture, uiKey);
    // Ring space gets reused, so new data starts with every change bit set rather than counting on
    // earlier uploads.
    pkTexture->SetChangeFlags(0xFFFF);
    return pkData;
}

NiDX9GeometryBufferData* NiDX9DynamicGeometryGroup::CreateScreenPolygonData(NiScreenPolygon* pkPolygon,
                                                                             uint32_t uiKey)
{
    NiDX9GeometryBufferData* pkData = NiDX9GeometryGroup::CreateScreenPolygonData(pkPolygon, uiKey);
    pkPolygon->MarkAsChanged();
    return pkData;
}

NiDX9GeometryBufferData* NiDX9DynamicGeometryGroup::CreateGeometryData(NiGeometryData* pkData,
                                                                       NiSkinInstance* pkSkin,
                                                                       NiSkinPartition::Partition* pkPartition,
                                                                       uint32_t uiKey)
{
    pkData->SetConsistency(NiGeometryData::VOLATILE);
    NiDX9GeometryBufferData* pkBuffers = NiDX9GeometryGroup::CreateGeometryData(pkData, pkSkin, pkPartition, uiKey);
    // Runs after SetConsistency, so the value merged with the dirty bits is the one read back
    // after that change.
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetConsistency() | DIRTY_ALL));
    return pkBuffers;
}

void NiDX9DynamicGeometryGroup::RemoveScreenTextureData(NiScreenTexture* pkTexture)
{
    // Dynamic records belong to the rings. Forgetting them first means the base removal finds
    // empty slots and hands nothing back; the other three removals follow the same order.
    if (auto* pkData = static_cast<NiDX9GeometryBufferData*>(pkTexture->GetRendererData()))
        pkData->ForgetStreams();
    NiDX9GeometryGroup::RemoveScreenTextureData(pkTexture);
}

void NiDX9DynamicGeometryGroup::RemoveScreenPolygonData(NiScreenPolygon* pkPolygon)
{
    if (auto* pkData = static_cast<NiDX9GeometryBufferData*>(pkPolygon->GetRendererData()))
        pkData->ForgetStreams();
    NiDX9GeometryGroup::RemoveScreenPolygonData(pkPolygon);
}

void NiDX9DynamicGeometryGroup::RemovePartitionData(NiSkinPartition::Partition* pkPartition)
{
    if (auto* pkData = static_cast<NiDX9GeometryBufferData*>(pkPartition->m_pvRendererData))
        pkData->ForgetStreams();
    NiDX9GeometryGroup::RemovePartitionData(pkPartition);
}

void NiDX9DynamicGeometryGroup::RemoveGeometryData(NiGeometryData* pkData)
{
    if (auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData()))
        pkBuffers->ForgetStreams();
    NiDX9GeometryGroup::RemoveGeometryData(pkData);
}

// Reserves ring space for one stream. The record belongs to the ring and is rewritten by that
// ring's next reservation, so its offset and lock flags are good only until then.
bool NiDX9DynamicGeometryGroup::CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    uint32_t uiStride = pkBufferData->GetStride(uiStream);
    uint32_t uiBytes = pkBufferData->m_uiVertexCount * uiStride;
    if (uiBytes == 0)
        return false;
    Ring* pkRing = nullptr;
    bool bMulti = pkBufferData->GetStreamCount() > 1;
    if (bMulti) {
        // With at least as many rings as streams, consecutive calls for one object land on
        // different rings, even when the cursor wraps. With three rings and the cursor at 2, two
        // streams take rings 2 and 0.
        if (m_kRotating.size() < pkBufferData->GetStreamCount())
            m_kRotating.resize(pkBufferData->GetStreamCount());
        if (m_uiCursor >= m_kRotating.size())
            m_uiCursor = 0;
        auto& pkSlot = m_kRotating[m_uiCursor++];
        if (!pkSlot) {
            pkSlot = std::make_unique<Ring>();
            pkSlot->m_kBuffer.m_uiCapacity = NiDX9DynamicBuffer::MIN_ROTATING_CAPACITY;
        }
        pkRing = pkSlot.get();
    } else {
        // Single-stream data of the same format shares one ring and is appended, which saves a
        // discard per object.
        uint32_t uiKey = StreamKey(*pkBufferData, uiStream);
        if (!m_kRings.GetAt(uiKey, pkRing)) {
            pkRing = new Ring;
            pkRing->m_kBuffer.m_uiCapacity = NiDX9DynamicBuffer::MIN_APPEND_CAPACITY;
            pkRing->m_kBuffer.m_uiFVF = pkBufferData->m_uiFVF;
            m_kRings.SetAt(uiKey, pkRing);
        }
    }
    uint32_t uiOffset = 0, uiFlags = 0;
    // Multi-stream data forces a discard, so each stream starts at offset 0 and one base vertex
    // index of 0 suits them all despite different strides.
    if (!pkRing->m_kBuffer.Reserve(m_spDevice.Get(), uiBytes, bMulti, uiOffset, uiFlags))
        return false;
    NiDX9StreamRecord& kRecord = pkRing->m_kRecord;
    kRecord.m_pkBuffer = pkRing->m_kBuffer.m_spBuffer.Get();
    kRecord.m_uiOffset = uiOffset;
    kRecord.m_uiSize = uiBytes;
    kRecord.m_uiLockFlags = uiFlags;
    pkBufferData->SetStream(uiStream, &kRecord);
    pkBufferData->m_uiBaseVertexIndex = bMulti ? 0 : uiOffset / uiStride;
    return true;
}

void NiDX9DynamicGeometryGroup::ReleaseStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    pkBufferData->SetStream(uiStream, nullptr);
}

// ---- Manager ----------------------------------------------------------------

NiDX9GeometryGroupManager::NiDX9GeometryGroupManager(IDirect3DDevice9* pkDevice, bool bHardwareSkinning)
    : m_spDevice(pkDevice), m_bHardwareSkinning(bHardwareSkinning)
{
    gpkCurrentManager = this;
}

NiDX9GeometryGroupManager::~NiDX9GeometryGroupManager()
{
    // A newer manager may have taken over the pointer, in which case it must be left alone.
    if (gpkCurrentManager == this)
        gpkCurrentManager = nullptr;
}

NiDX9GeometryGroupManager* NiDX9GeometryGroupManager::GetCurrent()
{
    return gpkCurrentManager;
}

// Each static request makes a new group, while unshared and dynamic groups exist once per manager;
// for those, the key bits of later calls are ignored. The manager keeps ownership of the returned
// pointer, and an unknown type gives null.
NiDX9GeometryGroup* NiDX9GeometryGroupManager::CreateGroup(uint32_t uiType, uint32_t uiKeyBits)
{
    switch (uiType) {
    case STATIC:
        m_kGroups.push_back(std::make_unique<NiDX9StaticGeometryGroup>(m_spDevice.Get(), uiKeyBits));
        return m_kGroups.back().get();
    case UNSHARED:
        if (!m_pkUnshared) {
            m_kGroups.push_back(std::make_unique<NiDX9UnsharedGeometryGroup>(m_spDevice.Get(), uiKeyBits));
            m_pkUnshared = m_kGroups.back().get();
        }
        return m_pkUnshared;
    case DYNAMIC:
        if (!m_pkDynamic) {
            m_kGroups.push_back(std::make_unique<NiDX9DynamicGeometryGroup>(m_spDevice.Get(), uiKeyBits));
            m_pkDynamic = m_kGroups.back().get();
        }
        return m_pkDynamic;
    default:
        return nullptr;
    }
}

bool NiDX9GeometryGroupManager::DestroyGroup(NiDX9GeometryGroup* pkGroup)
{
    auto it = std::find_if(m_kGroups.begin(), m_kGroups.end(), [pkGroup](const auto& pk) { return pk.get() == pkGroup; });
    // A null or foreign pointer is not found, and the short circuit then keeps it from being
    // dereferenced. Groups that still have objects are refused, because their buffer data points
    // back to them.
    if (it == m_kGroups.end() || pkGroup->GetObjectCount() != 0)
        return false;
    // The cached pointer has to be cleared, or the next CreateGroup would return the destroyed
    // group.
    if (pkGroup == m_pkUnshared)
        m_pkUnshared = nullptr;
    if (pkGroup == m_pkDynamic)
        m_pkDynamic = nullptr;
    // Swapping with the last entry avoids shifting the rest; the order of the groups is not
    // preserved.
    std::swap(*it, m_kGroups.back());
    m_kGroups.pop_back();
    return true;
}

bool NiDX9GeometryGroupManager::IsEmpty(const NiDX9GeometryGroup* pkGroup) const
{
    return pkGroup && pkGroup->GetObjectCount() == 0;
}

bool NiDX9GeometryGroupManager::AddScreenTexture(NiDX9GeometryGroup* pkGroup, NiScreenTexture* pkTexture,
                                                 uint32_t uiKey)
{
    if (!pkGroup || !pkTexture || pkTexture->GetRendererData())
        return false;
    return pkGroup->CreateScreenTextureData(pkTexture, uiKey) != nullptr;
}

bool NiDX9GeometryGroupManager::AddScreenPolygon(NiDX9GeometryGroup* pkGroup, NiScreenPolygon* pkPolygon,
                                                 uint32_t uiKey)
{
    if (!pkGroup || !pkPolygon || pkPolygon->GetRendererData())
        return false;
    return pkGroup->CreateScreenPolygonData(pkPolygon, uiKey) != nullptr;
}

// Uses one buffer data per partition only with hardware skinning; otherwise the geometry data is
// added as a whole. False means a null argument or that buffers are already attached, so moving to
// another group requires a removal first.
bool NiDX9GeometryGroupManager::AddGeometryData(NiDX9GeometryGroup* pkGroup, NiGeometryData* pkData,
                                                NiSkinInstance* pkSkin, uint32_t uiKey)
{
    if (!pkGroup || !pkData)
        return false;
    NiSkinPartition* pkPartitions = pkSkin && pkSkin->GetSkinData() ? pkSkin->GetSkinData()->GetSkinPartition() : nullptr;
    if (pkPartitions && pkPartitions->GetPartitionCount() > 0 && m_bHardwareSkinning) {
        if (pkPartitions->GetPartitions()[0].m_pvRendererData)
            return false;
        for (uint32_t i = 0; i < pkPartitions->GetPartitionCount(); ++i)
            pkGroup->CreateGeometryData(pkData, pkSkin, &pkPartitions->GetPartitions()[i], uiKey);
        return true;
    }
    if (pkData->GetRendererData())
        return false;
    return pkGroup->CreateGeometryData(pkData, pkSkin, nullptr, uiKey) != nullptr;
}

void NiDX9GeometryGroupManager::PurgeIfEmpty(NiDX9GeometryGroup* pkGroup)
{
    if (pkGroup && pkGroup->GetObjectCount() == 0)
        pkGroup->Purge();
}

bool NiDX9GeometryGroupManager::RemoveScreenTexture(NiScreenTexture* pkTexture)
{
    auto* pkData = pkTexture ? static_cast<NiDX9GeometryBufferData*>(pkTexture->GetRendererData()) : nullptr;
    if (!pkData || !pkData->GetGroup())
        return false;
    // The group is fetched beforehand because the removal deletes pkData.
    NiDX9GeometryGroup* pkGroup = pkData->GetGroup();
    pkGroup->RemoveScreenTextureData(pkTexture);
    PurgeIfEmpty(pkGroup);
    return true;
}

bool NiDX9GeometryGroupManager::RemoveScreenPolygon(NiScreenPolygon* pkPolygon)
{
    auto* pkData = pkPolygon ? static_cast<NiDX9GeometryBufferData*>(pkPolygon->GetRendererData()) : nullptr;
    if (!pkData || !pkData->GetGroup())
        return false;
    NiDX9GeometryGroup* pkGroup = pkData->GetGroup();
    pkGroup->RemoveScreenPolygonData(pkPolygon);
    PurgeIfEmpty(pkGroup);
    return true;
}

// Clears both places where buffers can hang, whatever the hardware-skinning setting, since
// AddObject creates partition buffers without consulting it. Returns true if at least one was
// removed.
bool NiDX9GeometryGroupManager::RemoveGeometryData(NiGeometryData* pkData, NiSkinInstance* pkSkin)
{
    if (!pkData)
        return false;
    bool bRemoved = false;
    NiSkinPartition* pkPartitions = pkSkin && pkSkin->GetSkinData() ? pkSkin->GetSkinData()->GetSkinPartition() : nullptr;
    if (pkPartitions) {
        for (uint32_t i = 0; i < pkPartitions->GetPartitionCount(); ++i) {
            NiSkinPartition::Partition& kPartition = pkPartitions->GetPartitions()[i];
            auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(kPartition.m_pvRendererData);
            // Partitions without buffers are skipped, so a partly filled set is still cleaned up.
            if (!pkBuffers || !pkBuffers->GetGroup())
                continue;
            NiDX9GeometryGroup* pkGroup = pkBuffers->GetGroup();
            pkGroup->RemovePartitionData(&kPartition);
            // While other partitions remain in the group its count is above zero, so the purge
            // waits for the last object.
            PurgeIfEmpty(pkGroup);
            bRemoved = true;
        }
    }
    auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData());
    if (pkBuffers && pkBuffers->GetGroup()) {
        NiDX9GeometryGroup* pkGroup = pkBuffers->GetGroup();
        pkGroup->RemoveGeometryData(pkData);
        PurgeIfEmpty(pkGroup);
        bRemoved = true;
    }
    return bRemoved;
}
