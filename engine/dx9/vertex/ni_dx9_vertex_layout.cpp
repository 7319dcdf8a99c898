/*
 * Turns a per-stream table of entries into a Direct3D vertex declaration and fills vertex buffers
 * to match it. Edits through SetEntry, RemoveEntry and ClearStream mark the layout dirty; the next
 * GetD3DDeclaration call works out offsets and strides and creates the declaration, which is kept
 * until another edit. PackBuffer asks for that declaration first, because it writes by those
 * offsets, then settles on a buffer and pairs each used entry's source from FindSource with a
 * converter from NiVertexConverterTable. Positions, normals, binormals and tangents of a skinned
 * mesh without a partition go through NiSkinInstance::BlendVertices instead.
 */
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"

#include <algorithm>

#include "engine/core/math/ni_vec3.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/dx9/vertex/ni_vertex_converters.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// The number Entry::IsUsed compares with, and the type Direct3D expects in the end element, so it
// cannot change on its own.
constexpr uint32_t DECL_UNUSED = 17;

// The usage and usage index of a data source 0 to 14.
bool UsageOf(int32_t iSource, uint32_t& uiUsage, uint32_t& uiIndex)
{
    uiIndex = 0;
    switch (iSource) {
    case SOURCE_POSITION: uiUsage = D3DDECLUSAGE_POSITION; return true;
    case SOURCE_BLENDWEIGHT: uiUsage = D3DDECLUSAGE_BLENDWEIGHT; return true;
    case SOURCE_BLENDINDICES: uiUsage = D3DDECLUSAGE_BLENDINDICES; return true;
    case SOURCE_NORMAL: uiUsage = D3DDECLUSAGE_NORMAL; return true;
    case SOURCE_COLOR: uiUsage = D3DDECLUSAGE_COLOR; return true;
    case SOURCE_TANGENT: uiUsage = D3DDECLUSAGE_TANGENT; return true;
    case SOURCE_BINORMAL: uiUsage = D3DDECLUSAGE_BINORMAL; return true;
    default:
        if (iSource >= SOURCE_TEXCOORD0 && iSource <= SOURCE_TEXCOORD7) {
            uiUsage = D3DDECLUSAGE_TEXCOORD;
            uiIndex = static_cast<uint32_t>(iSource - SOURCE_TEXCOORD0);
            return true;
        }
        // Extra streams end up here too, since their high bit makes the source negative. They have
        // no default usage and need SetEntry with an explicit one.
        return false;
    }
}

// Where an element's source values come from.
struct Source {
    const void* m_pvData = nullptr;
    // Bytes of one element, and also the step when an index list picks the elements; m_uiStride is
    // the step when they are read in order.
    uint32_t m_uiElementSize = 0;
    uint32_t m_uiStride = 0;
    // Family and component count in one number, as in NiVertexSourceKind: 3 is three floats, 26 is
    // two unsigned bytes.
    uint32_t m_uiKind = 0;
    // Set for arrays already in partition order, which must not go through the partition's vertex
    // map.
    bool m_bPerPartitionVertex = false;
};

// False makes PackBuffer skip the entry and leave its bytes untouched. True can still come with a
// null data pointer, for example when GetColors returns null, and the converter then writes its
// default value.
bool FindSource(int32_t iSource, NiGeometryData* pkData, const NiSkinPartition::Partition* pkPartition,
                const NiD3DExtraStreams* pkExtra, Source& kSource)
{
    uint32_t n = pkData->GetVertexCount();
    // The low 31 bits are the stream number, so 0x80000002 asks pkExtra for stream 2.
    // SOURCE_UNUSED is -1 and has this bit as well, so unused entries must be filtered out before
    // the call.
    if (static_cast<uint32_t>(iSource) & NI_EXTRA_STREAM_BIT) {
        return pkExtra && pkExtra->GetStream(static_cast<uint32_t>(iSource) & ~NI_EXTRA_STREAM_BIT, kSource.m_pvData,
                                             kSource.m_uiElementSize, kSource.m_uiStride, kSource.m_uiKind);
    }
    switch (iSource) {
    case SOURCE_POSITION:
        kSource = {pkData->GetVertices(), 12, 12, 3};
        return true;
    case SOURCE_NORMAL:
        kSource = {pkData->GetNormals(), 12, 12, 3};
        return true;
    case SOURCE_BINORMAL:
        // The normals array is read as three blocks of n vectors: normals, binormals, tangents.
        // With 100 vertices the binormals start at index 100 and the tangents at 200. The block
        // size is the full vertex count, even when fewer vertices are active.
        kSource = {pkData->GetNormals() ? pkData->GetNormals() + n : nullptr, 12, 12, 3};
        return true;
    case SOURCE_TANGENT:
        kSource = {pkData->GetNormals() ? pkData->GetNormals() + 2 * n : nullptr, 12, 12, 3};
        return true;
    case SOURCE_COLOR:
        kSource = {pkData->GetColors(), 16, 16, 4};
        return true;
    case SOURCE_BLENDWEIGHT: {
        if (!pkPartition || !pkPartition->m_pfWeights)
            return false;
        uint32_t b = pkPartition->m_usBonesPerVertex;
        if (b == 0 || b > 4)
            return false;
        // Four weights lie 16 bytes apart but only the first three are read, which fits the FLOAT3
        // that SetEntry forces. Fewer weights are packed tightly: two bones give 8 bytes and kind
        // 2, and the converter fills the third float with zero.
        kSource = b == 4 ? Source{pkPartition->m_pfWeights, 12, 16, 3, true}
                         : Source{pkPartition->m_pfWeights, 4 * b, 4 * b, b, true};
        return true;
    }
    case SOURCE_BLENDINDICES: {
        if (!pkPartition || !pkPartition->m_pucBonePalette)
            return false;
        uint32_t b = pkPartition->m_usBonesPerVertex;
        if (b == 0 || b > 4)
            return false;
        // One byte per bone, so three bones give kind 27, three unsigned bytes.
        kSource = {pkPartition->m_pucBonePalette, b, b, 24 + b, true};
        return true;
    }
    default:
        if (iSource >= SOURCE_TEXCOORD0 && iSource <= SOURCE_TEXCOORD7) {
            kSource = {pkData->GetTextureSet(static_cast<uint16_t>(iSource - SOURCE_TEXCOORD0)), 8, 8, 2};
            return true;
        }
        return false;
    }
}

// Maps a source to the bit that reports its mesh data as changed. Normals, tangents and binormals
// share a bit as they share an array. Blend weights, blend indices and extra streams get 0,
// meaning no bit tracks them and PackBuffer does not skip them for being unchanged.
uint32_t DirtyFlagOf(int32_t iSource)
{
    switch (iSource) {
    case SOURCE_POSITION: return NiDX9VertexBufferManager::DIRTY_POSITIONS;
    case SOURCE_NORMAL:
    case SOURCE_TANGENT:
    case SOURCE_BINORMAL: return NiDX9VertexBufferManager::DIRTY_NORMALS;
    case SOURCE_COLOR: return NiDX9VertexBufferManager::DIRTY_COLORS;
    default:
        if (iSource >= SOURCE_TEXCOORD0 && iSource <= SOURCE_TEXCOORD7)
            return NiDX9VertexBufferManager::DIRTY_TEXTURES;
        return 0;
    }
}

}  // namespace

NiDX9VertexLayout::NiDX9VertexLayout(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkManager,
                                     uint32_t uiEntriesPerStream, uint32_t uiStreamCount)
    : m_pkManager(pkManager), m_spDevice(pkDevice), m_uiEntriesPerStream(uiEntriesPerStream), m_akStreams(uiStreamCount)
{
    for (Stream& kStream : m_akStreams)
        kStream.m_akEntries.resize(uiEntriesPerStream);
    // Has an effect only while the shared table is unfilled. NiVertexConverterTable::Create must
    // have run by now, or the lookups in PackBuffer find no converter.
    NiVertexConverterTable::Fill();
}

NiDX9VertexLayout::~NiDX9VertexLayout() = default;

NiDX9VertexLayout* NiDX9VertexLayout::Create(NiDX9Renderer* pkRenderer, uint32_t uiEntriesPerStream,
                                             uint32_t uiStreamCount)
{
    if (!pkRenderer)
        return nullptr;
    return Create(pkRenderer->GetD3DDevice(), pkRenderer->GetVBManager(), pkRenderer->GetMaxStreams(),
                  uiEntriesPerStream, uiStreamCount);
}

NiDX9VertexLayout* NiDX9VertexLayout::Create(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkManager,
                                             uint32_t uiMaxStreams, uint32_t uiEntriesPerStream,
                                             uint32_t uiStreamCount)
{
    if (uiStreamCount > uiMaxStreams)
        return nullptr;
    return new NiDX9VertexLayout(pkDevice, pkManager, uiEntriesPerStream, uiStreamCount);
}

// Drops the cached declaration at once, while offsets and strides keep their old values until
// GetD3DDeclaration rebuilds them.
void NiDX9VertexLayout::MarkDirty()
{
    m_bDirty = true;
    m_spDeclaration.Reset();
}

const NiDX9VertexLayout::Entry* NiDX9VertexLayout::GetEntry(uint32_t uiStream, uint32_t uiEntry) const
{
    if (uiStream >= m_akStreams.size() || uiEntry >= m_uiEntriesPerStream)
        return nullptr;
    return &m_akStreams[uiStream].m_akEntries[uiEntry];
}

bool NiDX9VertexLayout::SetEntry(uint32_t uiStream, uint32_t uiEntry, uint32_t, int32_t iSource, uint32_t uiType,
                                 uint32_t uiUsage, uint32_t uiUsageIndex, uint32_t uiMethod)
{
    if (uiEntry >= m_uiEntriesPerStream || uiStream >= m_akStreams.size())
        return false;
    // Done before the comparison below, so that repeating a weight entry with another type still
    // counts as no change.
    if (iSource == SOURCE_BLENDWEIGHT)
        uiType = D3DDECLTYPE_FLOAT3;
    Entry& kEntry = m_akStreams[uiStream].m_akEntries[uiEntry];
    // Setting identical values must not mark the layout dirty, or each repeat would cost a new
    // device declaration.
    if (kEntry.m_iSource == iSource && kEntry.m_uiType == uiType && kEntry.m_uiUsage == uiUsage &&
        kEntry.m_uiUsageIndex == uiUsageIndex && kEntry.m_uiMethod == uiMethod)
        return true;
    kEntry.m_iSource = iSource;
    kEntry.m_uiType = uiType;
    kEntry.m_uiUsage = uiUsage;
    kEntry.m_uiUsageIndex = uiUsageIndex;
    kEntry.m_uiMethod = uiMethod;
    MarkDirty();
    return true;
}

bool NiDX9VertexLayout::SetParameterEntry(uint32_t uiEntry, uint32_t uiIgnored, int32_t iSource, uint32_t uiType,
                                          uint32_t uiStream)
{
    uint32_t uiUsage = 0, uiIndex = 0;
    if (!UsageOf(iSource, uiUsage, uiIndex))
        return false;
    return SetEntry(uiStream, uiEntry, uiIgnored, iSource, uiType, uiUsage, uiIndex, D3DDECLMETHOD_DEFAULT);
}

bool NiDX9VertexLayout::RemoveEntry(uint32_t uiEntry, uint32_t uiStream)
{
    if (uiEntry >= m_uiEntriesPerStream || uiStream >= m_akStreams.size())
        return false;
    Entry& kEntry = m_akStreams[uiStream].m_akEntries[uiEntry];
    // Usage and method stay behind, but they are not read while IsUsed is false.
    kEntry.m_iSource = SOURCE_UNUSED;
    kEntry.m_uiType = DECL_UNUSED;
    MarkDirty();
    return true;
}

bool NiDX9VertexLayout::ClearStream(uint32_t uiStream)
{
    if (uiStream >= m_akStreams.size())
        return false;
    for (Entry& kEntry : m_akStreams[uiStream].m_akEntries) {
        kEntry.m_iSource = SOURCE_UNUSED;
        kEntry.m_uiType = DECL_UNUSED;
    }
    MarkDirty();
    return true;
}

uint32_t NiDX9VertexLayout::GetStreamStride(uint32_t uiStream)
{
    if (uiStream >= m_akStreams.size())
        return 0;
    // Called for its side effect of refreshing the strides. They are set before the device is
    // asked, so the stride is current even if creating the declaration fails.
    GetD3DDeclaration();
    return m_akStreams[uiStream].m_uiStride;
}

bool NiDX9VertexLayout::GetDeclaration(IDirect3DVertexDeclaration9*& pkDeclaration, uint32_t& uiStreamCount)
{
    pkDeclaration = GetD3DDeclaration();
    uiStreamCount = GetStreamCount();
    return pkDeclaration != nullptr;
}

// Returns the cached declaration or rebuilds it. The dirty flag is cleared only after success, so
// an empty edited layout or a device failure yields null and the next call tries again.
IDirect3DVertexDeclaration9* NiDX9VertexLayout::GetD3DDeclaration()
{
    if (!m_bDirty)
        return m_spDeclaration.Get();
    m_spDeclaration.Reset();
    uint32_t uiUsed = 0;
    for (Stream& kStream : m_akStreams) {
        kStream.m_bHasEntries = false;
        for (const Entry& kEntry : kStream.m_akEntries)
            if (kEntry.IsUsed()) {
                ++uiUsed;
                kStream.m_bHasEntries = true;
            }
    }
    m_akElements.clear();
    if (uiUsed == 0) {
        // The loop that computes strides is not reached in this case, so old values have to be
        // cleared here.
        for (Stream& kStream : m_akStreams)
            kStream.m_uiStride = 0;
        return nullptr;
    }
    m_akElements.reserve(uiUsed + 1);
    for (uint32_t uiStream = 0; uiStream < m_akStreams.size(); ++uiStream) {
        Stream& kStream = m_akStreams[uiStream];
        uint32_t uiOffset = 0;
        for (Entry& kEntry : kStream.m_akEntries) {
            if (!kEntry.IsUsed())
                continue;
            // Elements follow each other in entry order without padding. Entries of FLOAT3, FLOAT3
            // and FLOAT2 get offsets 0, 12 and 24, and the stream a stride of 32.
            kEntry.m_uiOffset = uiOffset;
            D3DVERTEXELEMENT9 kElement{};
            kElement.Stream = static_cast<WORD>(uiStream);
            kElement.Offset = static_cast<WORD>(uiOffset);
            kElement.Type = static_cast<BYTE>(kEntry.m_uiType);
            kElement.Method = static_cast<BYTE>(kEntry.m_uiMethod);
            kElement.Usage = static_cast<BYTE>(kEntry.m_uiUsage);
            kElement.UsageIndex = static_cast<BYTE>(kEntry.m_uiUsageIndex);
            m_akElements.push_back(kElement);
            uiOffset += NiDeclTypeSize(kEntry.m_uiType);
        }
        kStream.m_uiStride = uiOffset;
    }
    // CreateVertexDeclaration takes no element count and reads until it meets this end element,
    // which is the extra one in the reserve above.
    D3DVERTEXELEMENT9 kEnd{};
    kEnd.Stream = 0xFF;
    kEnd.Type = DECL_UNUSED;
    m_akElements.push_back(kEnd);
    IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
    if (!m_spDevice || FAILED(m_spDevice->CreateVertexDeclaration(m_akElements.data(), &pkDeclaration)))
        return nullptr;
    m_spDeclaration.Adopt(pkDeclaration);
    m_bDirty = false;
    return pkDeclaration;
}

// Writes one stream for a whole mesh or for one skin partition, returning the record or null on
// failure. When pvLocked is given the caller owns the lock, and nothing is created, locked or
// unlocked here.
NiDX9StreamRecord* NiDX9VertexLayout::PackBuffer(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                 NiSkinPartition::Partition* pkPartition,
                                                 const NiD3DExtraStreams* pkExtra, uint32_t uiDirtyFlags,
                                                 NiDX9StreamRecord* pkRecord, uint32_t uiStream, void* pvLocked,
                                                 NiDX9GeometryBufferData* pkBufferData)
{
    if (!pkData || uiStream >= m_akStreams.size())
        return nullptr;
    uint32_t uiCount = pkPartition ? pkPartition->m_usVertices : pkData->GetActiveVertexCount();
    if (uiCount == 0)
        return nullptr;
    if (!pkBufferData)
        pkBufferData = static_cast<NiDX9GeometryBufferData*>(pkPartition ? pkPartition->m_pvRendererData
                                                                         : pkData->GetRendererData());
    // Has to come before the stride is read, because a dirty layout gets its strides and offsets
    // in this call.
    IDirect3DVertexDeclaration9* pkDeclaration = GetD3DDeclaration();
    if (!pkDeclaration || !pkBufferData)
        return nullptr;
    const Stream& kStream = m_akStreams[uiStream];
    uint32_t uiStride = kStream.m_uiStride;
    pkBufferData->m_spDeclaration = pkDeclaration;
    pkBufferData->m_uiFVF = 0;
    if (pkBufferData->GetStreamCount() <= uiStream)
        pkBufferData->SetStreamCount(uiStream + 1);
    // CreateStream is handed only the buffer data and the stream index, so stride and vertex count
    // are stored before it runs.
    pkBufferData->SetStride(uiStream, uiStride);
    pkBufferData->m_uiVertexCount = uiCount;

    uint8_t* pucData = static_cast<uint8_t*>(pvLocked);
    bool bLockedHere = false;
    if (!pucData) {
        bool bVolatile = (pkData->GetConsistency() & NiGeometryData::VOLATILE) != 0;
        D3DVERTEXBUFFER_DESC kDesc{};
        // An old buffer is kept only if the mesh is not volatile and the record is large enough in
        // bytes: 100 vertices at stride 32 need 3200.
        bool bReuse = pkRecord && pkRecord->m_pkBuffer && !bVolatile &&
                      SUCCEEDED(pkRecord->m_pkBuffer->GetDesc(&kDesc)) && kDesc.Format == D3DFMT_VERTEXDATA &&
                      pkRecord->m_uiSize >= uiStride * uiCount;
        if (!bReuse) {
            if (!NiDX9VertexBufferManager::CreateStream(pkBufferData, uiStream))
                return nullptr;
            pkRecord = pkBufferData->GetStream(uiStream);
            // A new buffer has no earlier contents to keep, so each source counts as changed
            // whatever the caller passed.
            uiDirtyFlags = 0xFFFFFFFF;
        }
        pucData = static_cast<uint8_t*>(NiDX9VertexBufferManager::LockStream(
            pkRecord->m_pkBuffer, pkRecord->m_uiOffset, std::min(uiStride * uiCount, pkRecord->m_uiSize),
            pkRecord->m_uiLockFlags));
        if (!pucData)
            return nullptr;
        bLockedHere = true;
    }

    // With a partition, vertices are copied unblended, and the weights and bone indices can be
    // packed beside them. Without one, the blending happens here on the CPU.
    bool bSoftwareSkin = pkSkin && !pkPartition;
    NiVec3* apkSkinDest[4] = {};  // positions, normals, binormals, tangents
    const uint16_t* pusMap = pkPartition ? pkPartition->m_pusVertexMap : nullptr;
    for (const Entry& kEntry : kStream.m_akEntries) {
        if (!kEntry.IsUsed())
            continue;
        uint8_t* pucDest = pucData + kEntry.m_uiOffset;
        if (bSoftwareSkin) {
            int iSlot = kEntry.m_iSource == SOURCE_POSITION   ? 0
                        : kEntry.m_iSource == SOURCE_NORMAL   ? 1
                        : kEntry.m_iSource == SOURCE_BINORMAL ? 2
                        : kEntry.m_iSource == SOURCE_TANGENT  ? 3
                                                              : -1;
            if (iSlot >= 0) {
                // Only the address is noted, for BlendVertices to fill after the loop. Slots the
                // layout lacks stay null. The dirty flags are not consulted, as the blended result
                // depends on the skin and not just on the mesh data.
                apkSkinDest[iSlot] = reinterpret_cast<NiVec3*>(pucDest);
                continue;
            }
        }
        uint32_t uiFlag = DirtyFlagOf(kEntry.m_iSource);
        if (uiFlag && !(uiDirtyFlags & uiFlag))
            continue;
        Source kSource;
        if (!FindSource(kEntry.m_iSource, pkData, pkPartition, pkExtra, kSource))
            continue;
        NiVertexConverter pfnConvert = NiVertexConverterTable::Get(kEntry.m_uiType, kSource.m_uiKind);
        if (!pfnConvert)
            continue;
        NiVertexConversion kCall;
        kCall.m_uiDestType = kEntry.m_uiType;
        kCall.m_uiSourceKind = kSource.m_uiKind;
        kCall.m_usVertexCount = static_cast<uint16_t>(uiCount);
        // Mesh-wide arrays go through the map: if its item 5 is 42, partition vertex 5 reads mesh
        // vertex 42. Weights and bone indices are already stored per partition vertex.
        kCall.m_pusIndices = kSource.m_bPerPartitionVertex ? nullptr : pusMap;
        kCall.m_pvSource = kSource.m_pvData;
        kCall.m_uiSourceElementSize = kSource.m_uiElementSize;
        kCall.m_uiSourceStride = kSource.m_uiStride;
        kCall.m_uiDestElementSize = NiDeclTypeSize(kEntry.m_uiType);
        kCall.m_uiDestStride = uiStride;
        kCall.m_pvDest = pucDest;
        pfnConvert(kCall);
    }
    // Must run before the unlock, since it writes through the saved pointers into the buffer.
    if (bSoftwareSkin)
        pkSkin->BlendVertices(pkData->GetVertices(), pkData->GetNormals(), uiCount, apkSkinDest[0], apkSkinDest[1],
                              apkSkinDest[2], apkSkinDest[3], uiStride);
    if (bLockedHere && !NiDX9VertexBufferManager::UnlockStream(pkRecord->m_pkBuffer))
        return nullptr;
    return pkRecord;
}
