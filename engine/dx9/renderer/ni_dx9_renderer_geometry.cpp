/*
 * Turns geometry, skin partitions and screen polygons into filled vertex and index buffers, either
 * on demand or ahead of drawing. The on-demand path works out which parts are dirty, matches the
 * stream count to the layout, then packs vertices and indices only where needed. The precache path
 * creates empty streams and queues an entry for each under its vertex buffer; the flush at the
 * start of a frame locks each buffer once and fills its queued streams. The queue is shared state
 * guarded by the geometry lock, and purging must take entries out of it before their buffer data
 * goes away.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/light/ni_light.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_based_geom.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

// A stream packed ahead of drawing, waiting for the flush at the next frame.
struct NiDX9PrecacheEntry {
    // The pointers in an entry are borrowed, which is why purging has to drop entries before it
    // releases what they point to.
    NiGeometryData* m_pkData = nullptr;
    NiSkinInstance* m_pkSkin = nullptr;
    // Null when the entry covers the whole geometry; otherwise vertices and indices come from this
    // partition.
    NiSkinPartition::Partition* m_pkPartition = nullptr;
    NiDX9VertexLayout* m_pkLayout = nullptr;
    NiDX9GeometryBufferData* m_pkBuffers = nullptr;
    uint32_t m_uiStream = 0;
    // Links entries whose streams lie in the same vertex buffer; the map m_kPrecache holds the
    // head of each chain.
    NiDX9PrecacheEntry* m_pkNext = nullptr;
};

namespace {

// Limits work to the low twelve flag bits. PackGeometryBuffer clears just these and keeps the
// higher bits of the word.
constexpr uint16_t DIRTY_MASK = 0x0FFF;
// Changes only the index buffer, so this bit alone does not cause vertex packing.
constexpr uint32_t DIRTY_INDICES = 0x10;
// Calls for both vertices and indices to be packed again.
constexpr uint32_t DIRTY_BONES = 0x20;

// The index source of a triangle-based data object.
struct IndexSource {
    const uint16_t* m_pusIndices = nullptr;
    // Null for plain triangle lists.
    const uint16_t* m_pusStripLengths = nullptr;
    uint32_t m_uiIndexCount = 0;
    uint32_t m_uiPrimitives = 0;
    uint32_t m_uiStrips = 0;
};

// Data of neither kind yields an empty source with null indices, and the callers then skip index
// packing.
IndexSource IndicesOf(NiGeometryData* pkData)
{
    IndexSource kSource;
    if (NiIsKindOf(&NiTriShapeData::ms_kClassInfo, pkData)) {
        // The whole list is packed; only the active triangles are drawn.
        auto* pkShape = static_cast<NiTriShapeData*>(pkData);
        kSource.m_pusIndices = pkShape->GetTriList();
        // The active count is capped by the real one. With 100 triangles of which 60 are active,
        // 300 indices are packed and 60 primitives drawn, so changing the active count needs no
        // new index data.
        kSource.m_uiPrimitives = std::min(pkShape->GetActiveTriangleCount(), pkShape->GetTriangleCount());
        kSource.m_uiIndexCount = 3u * pkShape->GetTriangleCount();
        kSource.m_uiStrips = 1;
    } else if (NiIsKindOf(&NiTriStripsData::ms_kClassInfo, pkData)) {
        auto* pkStrips = static_cast<NiTriStripsData*>(pkData);
        kSource.m_pusIndices = pkStrips->GetStripLists();
        kSource.m_pusStripLengths = pkStrips->GetStripLengths();
        kSource.m_uiPrimitives = pkStrips->GetTriangleCount();
        kSource.m_uiStrips = pkStrips->GetStripCount();
        // A strip of k indices makes k - 2 triangles, so each strip adds two indices to the
        // triangle total. Strips of 5 and 4 indices give 3 + 2 = 5 triangles, and 5 + 2 x 2 = 9
        // indices.
        kSource.m_uiIndexCount = kSource.m_uiPrimitives + 2 * kSource.m_uiStrips;
    }
    return kSource;
}

IndexSource IndicesOf(const NiSkinPartition::Partition& kPartition)
{
    IndexSource kSource;
    kSource.m_uiPrimitives = kPartition.m_usTriangles;
    // The strip count decides how m_pusTriList is read: as strips laid end to end when it is
    // nonzero, as separate triangles otherwise.
    if (kPartition.m_usStrips) {
        kSource.m_pusIndices = kPartition.m_pusTriList;
        kSource.m_pusStripLengths = kPartition.m_pusStripLengths;
        kSource.m_uiStrips = kPartition.m_usStrips;
        kSource.m_uiIndexCount = kSource.m_uiPrimitives + 2 * kSource.m_uiStrips;
    } else {
        kSource.m_pusIndices = kPartition.m_pusTriList;
        kSource.m_uiStrips = 1;
        kSource.m_uiIndexCount = 3 * kSource.m_uiPrimitives;
    }
    return kSource;
}

NiSkinPartition* SkinPartitionOf(const NiSkinInstance* pkSkin)
{
    return pkSkin && pkSkin->GetSkinData() ? pkSkin->GetSkinData()->GetSkinPartition() : nullptr;
}

// Packs the indices into the record's index buffer (reused while large enough).
bool PackIndices(NiDX9IndexBufferManager& kManager, NiDX9GeometryBufferData& kBuffers, const IndexSource& kIndices)
{
    uint32_t uiSize = kBuffers.m_uiIndexBufferSize;
    IDirect3DIndexBuffer9* pkOld = kBuffers.m_spIndexBuffer.Get();
    IDirect3DIndexBuffer9* pkBuffer =
        kManager.PackBuffer(kIndices.m_pusIndices, kIndices.m_uiIndexCount, pkOld, uiSize, D3DPOOL_MANAGED, 0);
    // The record is updated only past this point, so count and size are not changed for a pack
    // that failed.
    if (!pkBuffer)
        return false;
    // The same pointer coming back means the old buffer was reused and the record already holds
    // it; only a different one is handed over.
    if (pkBuffer != pkOld)
        kBuffers.m_spIndexBuffer.Adopt(pkBuffer);
    kBuffers.m_uiIndexCount = kIndices.m_uiIndexCount;
    kBuffers.m_uiIndexBufferSize = uiSize;
    return true;
}

// The record's primitive description from its index source.
void DescribePrimitives(NiDX9GeometryBufferData& kBuffers, const IndexSource& kIndices, uint32_t uiVertices)
{
    kBuffers.m_pusIndices = kIndices.m_pusIndices;
    kBuffers.m_uiPrimitiveCount = kIndices.m_uiPrimitives;
    kBuffers.m_uiVertexCount = uiVertices;
    kBuffers.m_pusStripLengths = kIndices.m_pusStripLengths;
    // Data without strips or indices still counts as one strip, so the count is never zero.
    kBuffers.m_uiStripCount = std::max<uint32_t>(kIndices.m_uiStrips, 1);
}

// Packs one stream: the layout when there is one, else (single stream) the
// fixed-function packer of the data or of the partition.
NiDX9StreamRecord* PackStream(NiDX9VertexBufferManager& kManager, NiDX9GeometryBufferData* pkBuffers,
                              NiGeometryData* pkData, NiSkinInstance* pkSkin,
                              NiSkinPartition::Partition* pkPartition, NiDX9VertexLayout* pkLayout,
                              const void* pvLayoutArgument, uint32_t uiDirty, uint32_t uiStream, void* pvLocked)
{
    // The existing record, which may be null, is passed along so that the packer can reuse its
    // place. A non-null pvLocked comes only from FlushPrecache, which has already locked the
    // buffer; PackStreams passes null.
    NiDX9StreamRecord* pkRecord = pkBuffers->GetStream(uiStream);
    if (pkLayout) {
        if (NiDX9StreamRecord* pkPacked = pkLayout->PackBuffer(
                pkData, pkSkin, pkPartition, static_cast<const NiD3DExtraStreams*>(pvLayoutArgument), uiDirty,
                pkRecord, uiStream, pvLocked, pkBuffers))
            return pkPacked;
        // The fixed-function packers below know nothing of the stream index, so they can stand in
        // for a failed layout only when there is a single stream.
        if (pkBuffers->GetStreamCount() > 1)
            return nullptr;
    }
    if (pkPartition)
        return kManager.PackSkinPartition(pkBuffers, pkData, pkPartition, uiDirty, pkRecord, pvLocked);
    return kManager.PackGeometryData(pkBuffers, pkData, pkSkin, uiDirty, pkRecord, pvLocked);
}

// Gives the buffers uiStreams streams, starting them afresh when incomplete;
// any change marks everything dirty.
uint32_t MatchStreamCount(NiDX9GeometryBufferData& kBuffers, uint32_t uiStreams, uint32_t uiDirty)
{
    if (!kBuffers.IsComplete()) {
        kBuffers.ReleaseStreams();
        kBuffers.SetStreamCount(uiStreams);
        // The old offset belonged to the streams just released.
        kBuffers.m_uiBaseVertexIndex = 0;
        return DIRTY_MASK;
    }
    // Happens when a complete buffer is drawn with a layout of another stream count; its present
    // contents no longer fit, so the caller's dirty bits are replaced by the full mask.
    if (kBuffers.GetStreamCount() != uiStreams) {
        kBuffers.SetStreamCount(uiStreams);
        return DIRTY_MASK;
    }
    return uiDirty;
}

// Packs every stream in turn, counting each attempt in uiPacks; stops at the
// first stream that fails.
bool PackStreams(NiDX9VertexBufferManager& kManager, uint32_t& uiPacks, NiDX9GeometryBufferData* pkBuffers,
                 NiGeometryData* pkData, NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition,
                 NiDX9VertexLayout* pkLayout, const void* pvLayoutArgument, uint32_t uiDirty, uint32_t uiStreams)
{
    for (uint32_t uiStream = 0; uiStream < uiStreams; ++uiStream) {
        NiDX9StreamRecord* pkRecord = PackStream(kManager, pkBuffers, pkData, pkSkin, pkPartition, pkLayout,
                                                 pvLayoutArgument, uiDirty, uiStream, nullptr);
        ++uiPacks;
        if (!pkRecord)
            return false;
        // Stored after each stream because the packer may return another record than the one it
        // was given. If a later stream fails, the earlier ones stay set.
        pkBuffers->SetStream(uiStream, pkRecord);
    }
    return true;
}

}  // namespace

// Brings one geometry's buffers up to date and returns false when vertices or indices could not be
// packed. bForce packs everything, even for complete static data. The manager, the data and the
// buffer record must exist; skin and layout may be null.
bool NiDX9Renderer::PackGeometryBuffer(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData,
                                       NiSkinInstance* pkSkin, NiDX9VertexLayout* pkLayout,
                                       const void* pvLayoutArgument, bool bForce)
{
    if (!pkBufferData || !pkData || !m_spVBManager)
        return false;
    uint16_t usConsistency = pkData->GetConsistency();
    // The test is for equality, so only data that is purely STATIC skips the work, and only once
    // its buffers are complete. Dirty bits set on such data have no effect without bForce.
    if (!bForce && pkBufferData->IsComplete() && usConsistency == NiGeometryData::STATIC)
        return true;
    pkBufferData->m_uiKey = NiDX9GeometryBufferData::MakeKey(pkBufferData->m_uiKey, pkData->GetNormals() != nullptr,
                                                             pkData->GetTextureSets());
    uint32_t uiVertices = pkData->GetActiveVertexCount();
    IndexSource kIndices = IndicesOf(pkData);
    uint32_t uiStreams = pkLayout ? pkLayout->GetStreamCount() : 1;
    uint32_t uiDirty = pkData->GetDirtyFlags() & DIRTY_MASK;
    // Skinned vertices change with the bones without the data being marked dirty. The stamp limits
    // this to once per frame ID: a second pass in the same frame finds equal IDs and adds no bits.
    if (pkSkin && pkSkin->m_kRendererMatrices.m_uiFrameID != m_spVBManager->GetFrameID()) {
        pkSkin->m_kRendererMatrices.m_uiFrameID = m_spVBManager->GetFrameID();
        uiDirty |= NiDX9VertexBufferManager::DIRTY_POSITIONS | NiDX9VertexBufferManager::DIRTY_NORMALS;
    }
    if ((usConsistency & NiGeometryData::VOLATILE) || bForce)
        uiDirty = DIRTY_MASK;
    // Has to come after the other dirty rules, because a fresh or resized set of streams overrides
    // them with the full mask.
    uiDirty = MatchStreamCount(*pkBufferData, uiStreams, uiDirty);
    DescribePrimitives(*pkBufferData, kIndices, uiVertices);
    // With uiDirty at 0x10 the masked value is 0, so vertices are skipped and only indices are
    // packed; with 0x20 both are packed; with 0 neither is.
    if ((uiDirty & ~DIRTY_INDICES) && !PackStreams(*m_spVBManager, m_kStats.m_uiBufferPacks, pkBufferData, pkData,
                                                   pkSkin, nullptr, pkLayout, pvLayoutArgument, uiDirty, uiStreams))
        return false;
    if (kIndices.m_pusIndices && (uiDirty & (DIRTY_INDICES | DIRTY_BONES)) &&
        !PackIndices(*m_spIBManager, *pkBufferData, kIndices))
        return false;
    // Reached only when everything succeeded. The early returns above leave the bits set, so a
    // failed pack is tried again on the next call.
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() & ~DIRTY_MASK));
    return true;
}

// Works like PackGeometryBuffer for a single partition, taking vertex count and indices from the
// partition. It leaves the dirty bits of the data set, because the other partitions are packed
// from the same data and read the same flags.
bool NiDX9Renderer::PackSkinnedGeometryBuffer(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData,
                                              NiSkinPartition* pkSkinPartition, uint32_t uiPartition,
                                              NiDX9VertexLayout* pkLayout, const void* pvLayoutArgument, bool bForce)
{
    // The index check protects the array access that follows; a partition number equal to the
    // count is already refused.
    if (!pkBufferData || !pkData || !pkSkinPartition || uiPartition >= pkSkinPartition->GetPartitionCount() ||
        !m_spVBManager)
        return false;
    NiSkinPartition::Partition& kPartition = pkSkinPartition->GetPartitions()[uiPartition];
    uint16_t usConsistency = pkData->GetConsistency();
    if (!bForce && pkBufferData->IsComplete() && usConsistency == NiGeometryData::STATIC)
        return true;
    IndexSource kIndices = IndicesOf(kPartition);
    uint32_t uiStreams = pkLayout ? pkLayout->GetStreamCount() : 1;
    uint32_t uiDirty = pkData->GetDirtyFlags() & DIRTY_MASK;
    if ((usConsistency & NiGeometryData::VOLATILE) || bForce)
        uiDirty = DIRTY_MASK;
    uiDirty = MatchStreamCount(*pkBufferData, uiStreams, uiDirty);
    DescribePrimitives(*pkBufferData, kIndices, kPartition.m_usVertices);
    // The skin goes in as null and the partition takes its place, which sends a pack without a
    // layout to PackSkinPartition.
    if ((uiDirty & ~DIRTY_INDICES) && !PackStreams(*m_spVBManager, m_kStats.m_uiBufferPacks, pkBufferData, pkData,
                                                   nullptr, &kPartition, pkLayout, pvLayoutArgument, uiDirty, uiStreams))
        return false;
    if (kIndices.m_pusIndices && (uiDirty & (DIRTY_INDICES | DIRTY_BONES)) &&
        !PackIndices(*m_spIBManager, *pkBufferData, kIndices))
        return false;
    return true;
}

// The polygon must already have its buffer record. Vertices are placed using the near distance and
// depth range stored by SetCameraData, so the camera has to be set beforehand.
bool NiDX9Renderer::PackScreenPolygon(NiScreenPolygon* pkPolygon)
{
    auto* pkBuffers = pkPolygon ? static_cast<NiDX9GeometryBufferData*>(pkPolygon->GetRendererData()) : nullptr;
    if (!pkBuffers || !m_spVBManager)
        return false;
    uint32_t uiVertices = pkPolygon->GetVertexCount();
    pkBuffers->m_uiKey = NiDX9GeometryBufferData::MakeKey(pkBuffers->m_uiKey, false, pkPolygon->GetTextures() ? 1 : 0);
    pkBuffers->m_uiVertexCount = uiVertices;
    // Each vertex after the second adds one triangle, so 4 vertices make 2. The guard keeps 0 or 1
    // vertices from wrapping the unsigned subtraction to a huge count.
    pkBuffers->m_uiPrimitiveCount = uiVertices >= 2 ? uiVertices - 2 : 0;
    pkBuffers->m_uiStripCount = 1;
    pkBuffers->m_pusIndices = nullptr;
    uint32_t uiDirty = pkPolygon->GetFlags();
    if (!pkBuffers->IsComplete()) {
        pkBuffers->ReleaseStreams();
        pkBuffers->SetStreamCount(1);
        uiDirty = 0x07;
    }
    NiDX9StreamRecord* pkRecord = m_spVBManager->PackScreenPolygonVertices(
        pkBuffers, pkPolygon, m_fNearDistance, m_fDepthRange, uiDirty ? 0x07 : 0, pkBuffers->GetStream(0), nullptr);
    ++m_kStats.m_uiBufferPacks;
    if (!pkRecord)
        return false;
    pkBuffers->SetStream(0, pkRecord);
    // Cleared only after a successful pack, so a failure is retried.
    pkPolygon->SetFlags(0);
    return true;
}

// ---- Precache ----------------------------------------------------------------

bool NiDX9Renderer::PrecacheGeometry(NiGeometry* pkGeometry, uint32_t, uint32_t, bool, bool)
{
    if (!pkGeometry || !NiIsKindOf(&NiTriBasedGeom::ms_kClassInfo, pkGeometry))
        return false;
    NiGeometryData* pkData = pkGeometry->GetModelData();
    if (!pkData || !m_pkGroupManager || !m_pkUnsharedGroup)
        return false;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    bool bHardwareSkinning = (m_uiRendererFlags & CAPS_HARDWARE_SKINNING) != 0;
    // Without hardware skinning the vertices have to be recomputed as the bones move, so the data
    // becomes volatile and leaves at the next check instead of being precached.
    if (pkSkin && !bHardwareSkinning)
        pkData->SetConsistency(NiGeometryData::VOLATILE);
    if (pkData->GetConsistency() & NiGeometryData::VOLATILE)
        return true;

    std::lock_guard kGuard(GetGeometryLock());
    // Registration comes before the renderer data is read further down; a record that is still
    // null there is skipped.
    m_pkGroupManager->AddGeometryData(m_pkUnsharedGroup, pkData, pkSkin);
    auto* pkShader = dynamic_cast<NiD3DShaderInterface*>(pkGeometry->GetShader());
    NiDX9VertexLayout* pkLayout = pkShader ? pkShader->GetVertexLayout() : nullptr;

    auto Precache = [&](NiDX9GeometryBufferData* pkBuffers, NiSkinPartition::Partition* pkPartition) {
        // Complete buffers need no filling, and queueing them would overwrite good contents at the
        // next flush.
        if (!pkBuffers || pkBuffers->IsComplete())
            return;
        uint32_t uiStreams = pkLayout ? pkLayout->GetStreamCount() : 1;
        pkBuffers->SetStreamCount(uiStreams);
        pkBuffers->m_uiVertexCount = pkPartition ? pkPartition->m_usVertices : pkData->GetActiveVertexCount();
        // Strides and vertex count have to be in place before CreateStream, which is given nothing
        // but the record and the stream number.
        if (pkLayout) {
            for (uint32_t i = 0; i < uiStreams; ++i)
                pkBuffers->SetStride(i, pkLayout->GetStreamStride(i));
        } else {
            NiDX9FVFLayout kFVF =
                NiDX9VertexBufferManager::BuildFVF(pkData, pkPartition, NiD3DRenderPass::GetTextureLimit());
            pkBuffers->m_uiFVF = kFVF.m_uiFVF;
            pkBuffers->SetStride(0, kFVF.m_uiStride);
        }
        for (uint32_t i = 0; i < uiStreams; ++i) {
            // A stream that can't be created is left out while the others are still queued.
            if (!NiDX9VertexBufferManager::CreateStream(pkBuffers, i))
                continue;
            auto* pkEntry = new NiDX9PrecacheEntry{pkData, pkSkin, pkPartition, pkLayout, pkBuffers, i, nullptr};
            IDirect3DVertexBuffer9* pkKey = pkBuffers->GetStream(i)->m_pkBuffer;
            // Fetching the old head before storing the new one pushes the entry on the front of
            // the chain. In the opposite order the entry would link to itself. The entry is owned
            // by the queue from here until a flush, release or purge deletes it.
            m_kPrecache.GetAt(pkKey, pkEntry->m_pkNext);
            m_kPrecache.SetAt(pkKey, pkEntry);
        }
    };
    NiSkinPartition* pkSkinPartition = SkinPartitionOf(pkSkin);
    // With hardware skinning each partition has its own buffers; otherwise the geometry has one
    // set, recorded on the data itself.
    if (pkSkinPartition && bHardwareSkinning) {
        for (uint32_t i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
            NiSkinPartition::Partition& kPartition = pkSkinPartition->GetPartitions()[i];
            Precache(static_cast<NiDX9GeometryBufferData*>(kPartition.m_pvRendererData), &kPartition);
        }
    } else {
        Precache(static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData()), nullptr);
    }
    return true;
}

// The geometry lock is held throughout, so that PrecacheGeometry and the purges cannot alter a
// chain while it is walked.
void NiDX9Renderer::FlushPrecache()
{
    std::lock_guard kGuard(GetGeometryLock());
    if (m_kPrecache.IsEmpty() || !m_spVBManager)
        return;
    std::vector<NiDX9PrecacheEntry*> kDone;
    for (auto pos = m_kPrecache.GetFirstPos(); pos;) {
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        NiDX9PrecacheEntry* pkHead = nullptr;
        m_kPrecache.GetNext(pos, pkBuffer, pkHead);
        // These starting values form an empty range, so a chain without records causes no lock.
        uint32_t uiLow = UINT32_MAX, uiHigh = 0;
        for (NiDX9PrecacheEntry* pk = pkHead; pk; pk = pk->m_pkNext) {
            const NiDX9StreamRecord* pkRecord = pk->m_pkBuffers->GetStream(pk->m_uiStream);
            if (!pkRecord)
                continue;
            uiLow = std::min(uiLow, pkRecord->m_uiOffset);
            uiHigh = std::max(uiHigh, pkRecord->m_uiOffset + pkRecord->m_uiSize);
        }
        // One lock covers the span of all records in the chain. Records at offset 400 and 1000,
        // each of 200 bytes, give a range of 400 to 1200: 800 bytes are locked and the second
        // record is written 600 bytes in.
        auto* pucLocked = uiLow < uiHigh ? static_cast<uint8_t*>(NiDX9VertexBufferManager::LockStream(
                                               pkBuffer, uiLow, uiHigh - uiLow, 0))
                                         : nullptr;
        for (NiDX9PrecacheEntry* pk = pkHead; pk; pk = pk->m_pkNext) {
            NiDX9StreamRecord* pkRecord = pk->m_pkBuffers->GetStream(pk->m_uiStream);
            if (pucLocked && pkRecord)
                PackStream(*m_spVBManager, pk->m_pkBuffers, pk->m_pkData, pk->m_pkPartition ? nullptr : pk->m_pkSkin,
                           pk->m_pkPartition, pk->m_pkLayout, nullptr, DIRTY_MASK, pk->m_uiStream,
                           pucLocked + (pkRecord->m_uiOffset - uiLow));
            // Entries are kept until the map is emptied, because the map still points at them.
            // Those that could not be packed are finished with as well.
            kDone.push_back(pk);
        }
        if (pucLocked)
            NiDX9VertexBufferManager::UnlockStream(pkBuffer);
    }
    m_kPrecache.RemoveAll();
    for (NiDX9PrecacheEntry* pk : kDone) {
        // Index data and primitive counts belong to the whole buffer record, so only its first
        // stream sets them; a record with three streams would otherwise do this three times.
        if (pk->m_uiStream == 0) {
            IndexSource kIndices = pk->m_pkPartition ? IndicesOf(*pk->m_pkPartition) : IndicesOf(pk->m_pkData);
            DescribePrimitives(*pk->m_pkBuffers, kIndices,
                               pk->m_pkPartition ? pk->m_pkPartition->m_usVertices : pk->m_pkData->GetActiveVertexCount());
            if (kIndices.m_pusIndices)
                PackIndices(*m_spIBManager, *pk->m_pkBuffers, kIndices);
            // Other kinds keep their dirty bits, so the next PackGeometryBuffer still acts on
            // them.
            if (pk->m_pkData->GetConsistency() == NiGeometryData::STATIC)
                pk->m_pkData->SetDirtyFlags(NiGeometryData::STATIC);
        }
        delete pk;
    }
}

// Discards the queue without filling anything. Only the entries are deleted; the stream records
// stay with their buffer data.
void NiDX9Renderer::ReleasePrecache()
{
    std::lock_guard kGuard(GetGeometryLock());
    for (auto pos = m_kPrecache.GetFirstPos(); pos;) {
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        NiDX9PrecacheEntry* pkHead = nullptr;
        m_kPrecache.GetNext(pos, pkBuffer, pkHead);
        while (pkHead)
            delete std::exchange(pkHead, pkHead->m_pkNext);
    }
    m_kPrecache.RemoveAll();
}

// Drops the pending entries of one buffer data (purged before the flush).
static void DropPrecacheEntries(NiHashMap<IDirect3DVertexBuffer9*, NiDX9PrecacheEntry*>& kMap,
                                const NiDX9GeometryBufferData* pkBuffers)
{
    // Keys are collected and removed after the walk, since removing one during it could invalidate
    // the position. The caller must hold the geometry lock.
    std::vector<IDirect3DVertexBuffer9*> kEmptied;
    for (auto pos = kMap.GetFirstPos(); pos;) {
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        NiDX9PrecacheEntry* pkHead = nullptr;
        kMap.GetNext(pos, pkBuffer, pkHead);
        // Points at the link rather than the entry, so the head is unlinked the same way as an
        // entry further along. After a removal it stays put, as the link already leads to the next
        // candidate.
        NiDX9PrecacheEntry** ppkLink = &pkHead;
        bool bChanged = false;
        while (*ppkLink) {
            if ((*ppkLink)->m_pkBuffers == pkBuffers) {
                delete std::exchange(*ppkLink, (*ppkLink)->m_pkNext);
                bChanged = true;
            } else {
                ppkLink = &(*ppkLink)->m_pkNext;
            }
        }
        if (bChanged) {
            // pkHead is a local copy, so a changed head has to be written back or the map would
            // keep a pointer to a deleted entry.
            if (pkHead)
                kMap.SetAt(pkBuffer, pkHead);
            else
                kEmptied.push_back(pkBuffer);
        }
    }
    for (IDirect3DVertexBuffer9* pkBuffer : kEmptied)
        kMap.RemoveAt(pkBuffer);
}

// ---- Purging ----------------------------------------------------------------

void NiDX9Renderer::PurgeGeometryData(NiGeometryData* pkData)
{
    if (!pkData || !m_pkGroupManager)
        return;
    {
        std::lock_guard kGuard(GetGeometryLock());
        // Must precede the removal below, which may end the record that queued entries point to. A
        // null record matches nothing, as PrecacheGeometry does not queue one.
        DropPrecacheEntries(m_kPrecache, static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData()));
    }
    m_pkGroupManager->RemoveGeometryData(pkData, nullptr);
}

void NiDX9Renderer::PurgeSkinPartition(NiSkinPartition* pkPartition)
{
    if (!pkPartition)
        return;
    for (uint32_t i = 0; i < pkPartition->GetPartitionCount(); ++i) {
        NiSkinPartition::Partition& kPartition = pkPartition->GetPartitions()[i];
        auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(kPartition.m_pvRendererData);
        // A partition without a record or group is passed over and the rest are still purged.
        if (!pkBuffers || !pkBuffers->GetGroup())
            continue;
        {
            std::lock_guard kGuard(GetGeometryLock());
            DropPrecacheEntries(m_kPrecache, pkBuffers);
        }
        pkBuffers->GetGroup()->RemovePartitionData(&kPartition);
    }
}

// Frees the cached bone and skin matrices and sets the count to zero with them, so no count
// outlives its array.
void NiDX9Renderer::PurgeSkinInstance(NiSkinInstance* pkSkin)
{
    if (!pkSkin)
        return;
    pkSkin->m_kRendererMatrices.m_pfBones.reset();
    pkSkin->m_kRendererMatrices.m_uiBoneCount = 0;
    pkSkin->m_kRendererMatrices.m_uiRegistersPerBone = 3;
    pkSkin->m_kRendererMatrices.m_pfSkinToWorld.reset();
}

void NiDX9Renderer::PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    if (m_spRenderState)
        m_spRenderState->PurgeMaterial(pkMaterial);
}

void NiDX9Renderer::PurgeEffect(NiDynamicEffect* pkEffect)
{
    // Other dynamic effects are ignored, as only lights are handed to the light manager.
    if (m_spLightManager && pkEffect && NiIsKindOf(&NiLight::ms_kClassInfo, pkEffect))
        m_spLightManager->RemoveLight(pkEffect);
}

void NiDX9Renderer::PurgeScreenTexture(NiScreenTexture* pkTexture)
{
    if (m_pkGroupManager)
        m_pkGroupManager->RemoveScreenTexture(pkTexture);
}

// Queue entries refer to NiGeometryData, so a screen polygon has none to drop and only the group
// manager is told.
void NiDX9Renderer::PurgeScreenPolygon(NiScreenPolygon* pkPolygon)
{
    if (m_pkGroupManager)
        m_pkGroupManager->RemoveScreenPolygon(pkPolygon);
}
