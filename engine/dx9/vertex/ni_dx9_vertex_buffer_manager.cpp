/*
 * Packs engine geometry into Direct3D 9 vertex buffers as interleaved fixed-function vertices in
 * stream 0. Each packer works out a layout, records its FVF, stride and vertex count on the buffer
 * data, opens a target, writes the parts named by the dirty flags and closes the target. The
 * target is either memory the caller has already locked or a range locked here, with a new stream
 * made when the given record cannot be reused. A new stream holds no earlier contents, so the
 * flags are then widened to cover every part.
 */
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// Shared by all managers and null until a sink is set; while it is null, bad weight sums go
// unreported but the weights are still packed.
NiDX9VertexBufferManager::WeightMessageSink gpfnWeightSink = nullptr;

uint32_t ColorByte(float fValue)
{
    // Rounds to the nearest byte and clamps: 0.5 gives 127.5 and so 128, 1.5 gives 255, and -0.2
    // gives 0. The negated comparison below also sends NaN to 0, which keeps it away from the
    // integer conversion.
    float fScaled = std::rint(fValue * 255.0f);
    if (!(fScaled > 0.0f))
        return 0;
    return fScaled >= 255.0f ? 255 : static_cast<uint32_t>(fScaled);
}

// Builds the 0xAARRGGBB value that a diffuse vertex colour uses. For example, alpha 1, red 1,
// green 0.5 and blue 0 give 0xFFFF8000.
uint32_t PackColor(const NiRGBA& kColor)
{
    return ColorByte(kColor.a) << 24 | ColorByte(kColor.r) << 16 | ColorByte(kColor.g) << 8 | ColorByte(kColor.b);
}

// Writes one element per vertex at intervals of the stride, leaving the bytes between for the
// other parts. With a map, destination vertex i takes source element pusMap[i]; a null map copies
// in source order. The element size comes from T, so T must match the part's size in the layout
// exactly.
template <class T>
void CopyMapped(uint8_t* pucDest, uint32_t uiStride, const T* pkSource, const uint16_t* pusMap, uint32_t uiCount)
{
    for (uint32_t i = 0; i < uiCount; ++i)
        std::memcpy(pucDest + size_t(i) * uiStride, &pkSource[pusMap ? pusMap[i] : i], sizeof(T));
}

void WriteColors(uint8_t* pucDest, uint32_t uiStride, const NiRGBA* pkColors, const uint16_t* pusMap,
                 uint32_t uiCount)
{
    for (uint32_t i = 0; i < uiCount; ++i) {
        uint32_t uiColor = PackColor(pkColors[pusMap ? pusMap[i] : i]);
        std::memcpy(pucDest + size_t(i) * uiStride, &uiColor, 4);
    }
}

// The destination of a pack: the caller's locked memory, or the record's
// range locked here (a new stream when the record cannot be reused).
struct PackTarget {
    // Points at the first vertex to write, not at the start of the whole buffer, so memory locked
    // by the caller must be given the same way.
    uint8_t* m_pucData = nullptr;
    NiDX9StreamRecord* m_pkRecord = nullptr;
    // Tells CloseTarget whether to unlock. It stays false for memory the caller locked, which the
    // caller must also unlock.
    bool m_bLockedHere = false;
    bool m_bNewStream = false;
};

// A record is reused only if its buffer was created with exactly this FVF and its range can hold
// all the bytes. A larger range is accepted, so a shrinking vertex count keeps its stream.
// Volatile geometry is refused outright and gets a new stream on each pack that locks here.
bool Reusable(NiDX9StreamRecord* pkRecord, uint32_t uiFVF, uint32_t uiBytes, bool bVolatile)
{
    if (!pkRecord || !pkRecord->m_pkBuffer || bVolatile)
        return false;
    D3DVERTEXBUFFER_DESC kDesc{};
    return SUCCEEDED(pkRecord->m_pkBuffer->GetDesc(&kDesc)) && kDesc.Format == D3DFMT_VERTEXDATA &&
           kDesc.FVF == uiFVF && pkRecord->m_uiSize >= uiBytes;
}

bool OpenTarget(NiDX9GeometryBufferData* pkBufferData, NiDX9StreamRecord* pkRecord, void* pvLocked, uint32_t uiFVF,
                uint32_t uiBytes, bool bVolatile, PackTarget& kTarget)
{
    kTarget.m_pkRecord = pkRecord;
    // With caller-locked memory the record is passed through without any check of its format or
    // size. It may be null, in which case the packer returns null even though the data were
    // written.
    if (pvLocked) {
        kTarget.m_pucData = static_cast<uint8_t*>(pvLocked);
        return true;
    }
    if (!Reusable(pkRecord, uiFVF, uiBytes, bVolatile)) {
        if (!pkBufferData || !NiDX9VertexBufferManager::CreateStream(pkBufferData, 0))
            return false;
        // The record is read again because creating a stream first releases the old one, which may
        // be the very record passed in.
        kTarget.m_pkRecord = pkBufferData->GetStream(0);
        kTarget.m_bNewStream = true;
    }
    // Only the bytes packed are locked, so that only they are sent on.
    NiDX9StreamRecord* pkOpen = kTarget.m_pkRecord;
    kTarget.m_pucData = static_cast<uint8_t*>(NiDX9VertexBufferManager::LockStream(
        pkOpen->m_pkBuffer, pkOpen->m_uiOffset, std::min(uiBytes, pkOpen->m_uiSize), pkOpen->m_uiLockFlags));
    kTarget.m_bLockedHere = kTarget.m_pucData != nullptr;
    return kTarget.m_pucData != nullptr;
}

NiDX9StreamRecord* CloseTarget(const PackTarget& kTarget)
{
    // A failed unlock is reported as null, so the caller does not take the record as holding the
    // new vertices.
    if (kTarget.m_bLockedHere && !NiDX9VertexBufferManager::UnlockStream(kTarget.m_pkRecord->m_pkBuffer))
        return nullptr;
    return kTarget.m_pkRecord;
}

// Records a single-stream fixed-function layout on the buffers (dropping any
// declaration) and opens the stream for writing. A new stream makes every
// part dirty.
bool OpenFVFTarget(NiDX9GeometryBufferData* pkBufferData, NiDX9StreamRecord* pkRecord, void* pvLocked,
                   const NiDX9FVFLayout& kLayout, uint32_t uiCount, bool bVolatile, uint32_t& uiDirtyFlags,
                   PackTarget& kTarget)
{
    pkBufferData->m_uiFVF = kLayout.m_uiFVF;
    pkBufferData->m_spDeclaration.Reset();
    // CreateStream refuses an index at or beyond the stream count, so stream 0 has to exist before
    // the target is opened.
    if (pkBufferData->GetStreamCount() == 0)
        pkBufferData->SetStreamCount(1);
    // Stride and vertex count are recorded before the target is opened because a new stream is
    // requested with nothing but the buffer data and the stream index.
    pkBufferData->SetStride(0, kLayout.m_uiStride);
    pkBufferData->m_uiVertexCount = uiCount;
    if (!OpenTarget(pkBufferData, pkRecord, pvLocked, kLayout.m_uiFVF, kLayout.m_uiStride * uiCount, bVolatile,
                    kTarget))
        return false;
    if (kTarget.m_bNewStream)
        uiDirtyFlags = 0xFFF;
    return true;
}

// Lays out a single-stream screen-space vertex (position, optional diffuse
// colour, optional one texture set), records it on the buffers and opens the
// stream for writing. A new stream makes every part dirty.
bool OpenScreenTarget(NiDX9GeometryBufferData* pkBufferData, NiDX9StreamRecord* pkRecord, void* pvLocked,
                      uint32_t uiPositionFVF, uint32_t uiPositionBytes, bool bColors, bool bTextures,
                      uint32_t uiVertexCount, uint32_t& uiStride, uint32_t& uiTextureOffset, uint32_t& uiDirtyFlags,
                      PackTarget& kTarget)
{
    // The offsets grow in the order the FVF requires: position, diffuse colour, texture
    // coordinates. A 12-byte position with colours and textures puts the texture at 16 with a
    // stride of 24; a 16-byte position puts it at 20 with a stride of 28. The texture offset is
    // computed even without textures, but the packers use it only when coordinates are present.
    uint32_t uiFVF = uiPositionFVF;
    uiStride = uiPositionBytes;
    uiTextureOffset = uiPositionBytes;
    if (bColors) {
        uiFVF |= D3DFVF_DIFFUSE;
        uiStride += 4;
        uiTextureOffset += 4;
    }
    if (bTextures) {
        uiFVF |= D3DFVF_TEX1;
        uiStride += 8;
    }
    pkBufferData->m_uiFVF = uiFVF;
    if (pkBufferData->GetStreamCount() == 0)
        pkBufferData->SetStreamCount(1);
    pkBufferData->SetStride(0, uiStride);
    pkBufferData->m_uiVertexCount = uiVertexCount;
    if (!OpenTarget(pkBufferData, pkRecord, pvLocked, uiFVF, uiStride * uiVertexCount, false, kTarget))
        return false;
    // Three bits are enough here, as a screen vertex has at most three parts. Unlike the geometry
    // packers, this path passes false for volatile, so a record that fits is always reused.
    if (kTarget.m_bNewStream)
        uiDirtyFlags = 0x07;
    return true;
}

}  // namespace

NiDX9VertexBufferManager::NiDX9VertexBufferManager(IDirect3DDevice9* pkDevice) : m_spDevice(pkDevice) {}

NiDX9VertexBufferManager::~NiDX9VertexBufferManager() = default;

void NiDX9VertexBufferManager::SetWeightMessageSink(WeightMessageSink pfnSink)
{
    gpfnWeightSink = pfnSink;
}

void* NiDX9VertexBufferManager::LockStream(IDirect3DVertexBuffer9* pkBuffer, uint32_t uiOffset, uint32_t uiSize,
                                           uint32_t uiFlags)
{
    void* pvData = nullptr;
    // A null buffer and a failed lock both give null, which OpenTarget turns into a failed pack
    // before anything is written.
    if (!pkBuffer || FAILED(pkBuffer->Lock(uiOffset, uiSize, &pvData, uiFlags)))
        return nullptr;
    return pvData;
}

bool NiDX9VertexBufferManager::UnlockStream(IDirect3DVertexBuffer9* pkBuffer)
{
    return pkBuffer && SUCCEEDED(pkBuffer->Unlock());
}

bool NiDX9VertexBufferManager::CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream)
{
    NiDX9GeometryGroup* pkGroup = pkBufferData ? pkBufferData->GetGroup() : nullptr;
    if (!pkGroup || uiStream >= pkBufferData->GetStreamCount())
        return false;
    // The existing stream is released first, so pointers to its record should not be used after
    // this call, even if creating the new one fails.
    if (pkBufferData->GetStream(uiStream))
        pkGroup->ReleaseStream(pkBufferData, uiStream);
    return pkGroup->CreateStream(pkBufferData, uiStream) && pkBufferData->GetStream(uiStream);
}

// The source is tightly packed, with its step equal to the element size, while the destination
// advances by the full vertex stride. Copying 12-byte normals with a stride of 36 therefore leaves
// 24 bytes untouched after each one. Source and destination must not overlap.
void NiDX9VertexBufferManager::CopyStrided(void* pvDest, const void* pvSource, uint32_t uiDestStride,
                                           uint32_t uiElementSize, uint32_t uiCount)
{
    auto* pucDest = static_cast<uint8_t*>(pvDest);
    const auto* pucSource = static_cast<const uint8_t*>(pvSource);
    for (uint32_t i = 0; i < uiCount; ++i)
        std::memcpy(pucDest + size_t(i) * uiDestStride, pucSource + size_t(i) * uiElementSize, uiElementSize);
}

NiDX9FVFLayout NiDX9VertexBufferManager::BuildFVF(const NiGeometryData* pkData,
                                                  const NiSkinPartition::Partition* pkPartition,
                                                  uint32_t uiTextureLimit)
{
    NiDX9FVFLayout kLayout;
    // Offsets are assigned in the order Direct3D fixes for an FVF, so the parts cannot be
    // rearranged. A skinned vertex with normals, colours and two texture sets has weights at 12,
    // normals at 24, colour at 36, textures at 40 and a stride of 56.
    uint32_t uiOffset = 12;
    if (pkPartition && pkPartition->m_usBones > 0) {
        // This format holds three weight floats whatever the number of bones per vertex, hence the
        // fixed 12 bytes.
        kLayout.m_uiFVF = D3DFVF_XYZB3;
        kLayout.m_iWeightOffset = 12;
        uiOffset += 12;
    } else {
        kLayout.m_uiFVF = D3DFVF_XYZ;
    }
    if (pkData->GetNormals()) {
        kLayout.m_uiFVF |= D3DFVF_NORMAL;
        kLayout.m_iNormalOffset = static_cast<int32_t>(uiOffset);
        uiOffset += 12;
    }
    if (pkData->GetColors()) {
        kLayout.m_uiFVF |= D3DFVF_DIFFUSE;
        kLayout.m_iColorOffset = static_cast<int32_t>(uiOffset);
        uiOffset += 4;
    }
    // At least one texture set is reserved even when the geometry has none, unless the limit is 0.
    // The packers also check the geometry's own count, so they do not read a set that does not
    // exist. An FVF allows at most eight sets: geometry with 10 sets and a limit of 16 gets 8.
    uint32_t uiSets = std::max<uint32_t>(pkData->GetTextureSets(), 1);
    uiSets = std::min(uiSets, std::min<uint32_t>(uiTextureLimit, 8));
    if (uiSets > 0) {
        // The FVF code keeps the number of texture sets in the bits starting at bit 8, so two sets
        // add 0x200.
        kLayout.m_uiFVF |= uiSets << 8;
        kLayout.m_iTextureOffset = static_cast<int32_t>(uiOffset);
        kLayout.m_uiTextureSets = uiSets;
        uiOffset += 8 * uiSets;
    }
    kLayout.m_uiStride = uiOffset;
    return kLayout;
}

NiDX9StreamRecord* NiDX9VertexBufferManager::PackGeometryData(NiDX9GeometryBufferData* pkBufferData,
                                                              NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                              uint32_t uiDirtyFlags, NiDX9StreamRecord* pkRecord,
                                                              void* pvLocked)
{
    uint32_t uiCount = pkData ? pkData->GetActiveVertexCount() : 0;
    if (uiCount == 0 || !pkBufferData)
        return nullptr;
    // No partition is passed, so the layout has no weights. If there is a skin instance, its
    // blending happens on the CPU and the stream receives finished positions.
    NiDX9FVFLayout kLayout = BuildFVF(pkData, nullptr, NiD3DRenderPass::GetTextureLimit());
    PackTarget kTarget;
    if (!OpenFVFTarget(pkBufferData, pkRecord, pvLocked, kLayout, uiCount,
                       (pkData->GetConsistency() & NiGeometryData::VOLATILE) != 0, uiDirtyFlags, kTarget))
        return nullptr;
    uint8_t* pucData = kTarget.m_pucData;
    uint32_t uiStride = kLayout.m_uiStride;
    if (!pkSkin) {
        if (uiDirtyFlags & DIRTY_POSITIONS)
            CopyStrided(pucData, pkData->GetVertices(), uiStride, 12, uiCount);
        if ((uiDirtyFlags & DIRTY_NORMALS) && pkData->GetNormals())
            CopyStrided(pucData + kLayout.m_iNormalOffset, pkData->GetNormals(), uiStride, 12, uiCount);
    } else if (uiDirtyFlags & DIRTY_POSITIONS) {
        // Positions and normals are blended in one call straight into the interleaved vertices,
        // which is why the stride is passed along. Both are governed by DIRTY_POSITIONS: with a
        // skin, DIRTY_NORMALS on its own writes nothing.
        pkSkin->BlendVertices(pkData->GetVertices(), pkData->GetNormals(), uiCount,
                              reinterpret_cast<NiVec3*>(pucData),
                              pkData->GetNormals() ? reinterpret_cast<NiVec3*>(pucData + kLayout.m_iNormalOffset)
                                                   : nullptr,
                              nullptr, nullptr, uiStride);
    }
    if ((uiDirtyFlags & DIRTY_COLORS) && pkData->GetColors())
        WriteColors(pucData + kLayout.m_iColorOffset, uiStride, pkData->GetColors(), nullptr, uiCount);
    // Each set takes 8 bytes, so set 2 starts 16 bytes after the first. The double bound stops at
    // whichever is smaller, the sets in the layout or those the geometry has.
    if (uiDirtyFlags & DIRTY_TEXTURES)
        for (uint32_t uiSet = 0; uiSet < kLayout.m_uiTextureSets && uiSet < pkData->GetTextureSets(); ++uiSet)
            CopyStrided(pucData + kLayout.m_iTextureOffset + 8 * uiSet, pkData->GetTextureSet(uint16_t(uiSet)),
                        uiStride, 8, uiCount);
    return CloseTarget(kTarget);
}

NiDX9StreamRecord* NiDX9VertexBufferManager::PackSkinPartition(NiDX9GeometryBufferData* pkBufferData,
                                                               NiGeometryData* pkData,
                                                               NiSkinPartition::Partition* pkPartition,
                                                               uint32_t uiDirtyFlags, NiDX9StreamRecord* pkRecord,
                                                               void* pvLocked)
{
    if (!pkData || !pkPartition || !pkBufferData || pkPartition->m_usVertices == 0)
        return nullptr;
    // The partition decides whether the layout has weights, while normals, colours and texture
    // sets still follow the whole geometry. The vertex count is the partition's own.
    NiDX9FVFLayout kLayout = BuildFVF(pkData, pkPartition, NiD3DRenderPass::GetTextureLimit());
    uint32_t uiCount = pkPartition->m_usVertices;
    PackTarget kTarget;
    if (!OpenFVFTarget(pkBufferData, pkRecord, pvLocked, kLayout, uiCount,
                       (pkData->GetConsistency() & NiGeometryData::VOLATILE) != 0, uiDirtyFlags, kTarget))
        return nullptr;
    uint8_t* pucData = kTarget.m_pucData;
    uint32_t uiStride = kLayout.m_uiStride;
    // Maps partition vertices to geometry vertices. Geometry arrays are read through it, whereas
    // the partition's weights are already in partition order and are indexed directly.
    const uint16_t* pusMap = pkPartition->m_pusVertexMap;
    uint32_t uiBones = pkPartition->m_usBonesPerVertex;
    if (uiDirtyFlags & DIRTY_POSITIONS) {
        CopyMapped(pucData, uiStride, pkData->GetVertices(), pusMap, uiCount);
        // Weights have no dirty flag of their own and are rewritten together with the positions.
        if (kLayout.m_iWeightOffset >= 0 && pkPartition->m_pfWeights && uiBones > 0) {
            for (uint32_t i = 0; i < uiCount; ++i) {
                const float* pfWeights = pkPartition->m_pfWeights + size_t(i) * uiBones;
                float fSum = 0.0f;
                for (uint32_t b = 0; b < uiBones; ++b)
                    fSum += pfWeights[b];
                // Only reports the mismatch; the weights are written as they are, without being
                // normalised. A sum of 0.98 is reported with a difference of 0.02, while rounding
                // errors up to 0.00001 pass silently.
                if (std::fabs(1.0f - fSum) > 0.00001f && gpfnWeightSink) {
                    char acMessage[96];
                    std::snprintf(acMessage, sizeof(acMessage),
                                  "ILLEGAL WEIGHTS! Vertex %4d - Weight Sum %8.5f  (%8.5f)\n", int(i), double(fSum),
                                  double(1.0f - fSum));
                    gpfnWeightSink(acMessage);
                }
                // Zero-filled so that all three floats of the format are defined. Weights 0.4,
                // 0.3, 0.2 and 0.1 are stored as 0.4, 0.3 and 0.2, with the last left to be
                // derived as one minus their sum. With fewer than three bones per vertex only the
                // first weight is stored and the other two floats stay 0.
                float afOut[3] = {};
                uint32_t uiWritten = uiBones >= 3 ? 3 : 1;
                for (uint32_t b = 0; b < uiWritten; ++b)
                    afOut[b] = pfWeights[b];
                std::memcpy(pucData + size_t(i) * uiStride + kLayout.m_iWeightOffset, afOut, 12);
            }
        }
    }
    if ((uiDirtyFlags & DIRTY_NORMALS) && pkData->GetNormals())
        CopyMapped(pucData + kLayout.m_iNormalOffset, uiStride, pkData->GetNormals(), pusMap, uiCount);
    if ((uiDirtyFlags & DIRTY_COLORS) && pkData->GetColors())
        WriteColors(pucData + kLayout.m_iColorOffset, uiStride, pkData->GetColors(), pusMap, uiCount);
    if (uiDirtyFlags & DIRTY_TEXTURES)
        for (uint32_t uiSet = 0; uiSet < kLayout.m_uiTextureSets && uiSet < pkData->GetTextureSets(); ++uiSet)
            CopyMapped(pucData + kLayout.m_iTextureOffset + 8 * uiSet, uiStride,
                       pkData->GetTextureSet(uint16_t(uiSet)), pusMap, uiCount);
    return CloseTarget(kTarget);
}

NiDX9StreamRecord* NiDX9VertexBufferManager::PackScreenPolygonVertices(NiDX9GeometryBufferData* pkBufferData,
                                                                       NiScreenPolygon* pkPolygon, float fNear,
                                                                       float fDepthRange, uint32_t uiDirtyFlags,
                                                                       NiDX9StreamRecord* pkRecord, void* pvLocked)
{
    uint32_t uiCount = pkPolygon ? pkPolygon->GetVertexCount() : 0;
    if (uiCount == 0 || !pkBufferData)
        return nullptr;
    const uint32_t uiColorOffset = 12;
    uint32_t uiStride = 0, uiTextureOffset = 0;
    PackTarget kTarget;
    // The flags are passed by reference and may come back widened for a new stream, so they must
    // be tested only after this call. The change stays inside the packer, whose own flags are a
    // copy.
    if (!OpenScreenTarget(pkBufferData, pkRecord, pvLocked, D3DFVF_XYZ, 12, pkPolygon->GetColors() != nullptr,
                          pkPolygon->GetTextures() != nullptr, uiCount, uiStride, uiTextureOffset, uiDirtyFlags,
                          kTarget))
        return nullptr;
    uint8_t* pucData = kTarget.m_pucData;
    if (uiDirtyFlags & 0x01)
        for (uint32_t i = 0; i < uiCount; ++i) {
            const NiVec3& kVertex = pkPolygon->GetVertices()[i];
            // Turns the polygon's z into a view depth and scales x and y by it, so that a
            // perspective divide by that depth restores them. With near 1 and range 100, the
            // vertex (0.5, 0.25, 0.5) gets depth 51 and is stored as (25.5, 12.75, 51); 25.5 / 51
            // is 0.5 again.
            float fW = fNear + fDepthRange * kVertex.z;
            const float afOut[3] = {kVertex.x * fW, kVertex.y * fW, fW};
            std::memcpy(pucData + size_t(i) * uiStride, afOut, 12);
        }
    if ((uiDirtyFlags & 0x02) && pkPolygon->GetColors())
        WriteColors(pucData + uiColorOffset, uiStride, pkPolygon->GetColors(), nullptr, uiCount);
    if ((uiDirtyFlags & 0x04) && pkPolygon->GetTextures())
        CopyStrided(pucData + uiTextureOffset, pkPolygon->GetTextures(), uiStride, 8, uiCount);
    return CloseTarget(kTarget);
}

NiDX9StreamRecord* NiDX9VertexBufferManager::PackScreenQuadVertices(NiDX9GeometryBufferData* pkBufferData,
                                                                    uint32_t uiVertexCount,
                                                                    const NiPoint2* pkPositions,
                                                                    const NiRGBA* pkColors,
                                                                    const NiPoint2* pkTexCoords,
                                                                    uint32_t uiDirtyFlags,
                                                                    NiDX9StreamRecord* pkRecord, void* pvLocked)
{
    if (uiVertexCount == 0 || !pkPositions || !pkBufferData)
        return nullptr;
    uint32_t uiStride = 0, uiTextureOffset = 0;
    PackTarget kTarget;
    if (!OpenScreenTarget(pkBufferData, pkRecord, pvLocked, D3DFVF_XYZRHW, 16, pkColors != nullptr,
                          pkTexCoords != nullptr, uiVertexCount, uiStride, uiTextureOffset, uiDirtyFlags, kTarget))
        return nullptr;
    uint8_t* pucData = kTarget.m_pucData;
    if (uiDirtyFlags & 0x01)
        for (uint32_t i = 0; i < uiVertexCount; ++i) {
            // D3DFVF_XYZRHW marks positions as already transformed, so x and y are used as screen
            // coordinates in pixels. Depth is fixed at 0 and the reciprocal w at 1.
            const float afOut[4] = {pkPositions[i].u, pkPositions[i].v, 0.0f, 1.0f};
            std::memcpy(pucData + size_t(i) * uiStride, afOut, 16);
        }
    // In this packer bit 0x04 selects colours and 0x02 texture coordinates, the reverse of the
    // screen polygon packer, so flags cannot be shared between the two. The colour follows the
    // 16-byte position.
    if ((uiDirtyFlags & 0x04) && pkColors)
        WriteColors(pucData + 16, uiStride, pkColors, nullptr, uiVertexCount);
    if ((uiDirtyFlags & 0x02) && pkTexCoords)
        CopyStrided(pucData + uiTextureOffset, pkTexCoords, uiStride, 8, uiVertexCount);
    return CloseTarget(kTarget);
}

void NiDX9VertexBufferManager::ReleaseForReset() {}
