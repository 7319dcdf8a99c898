/*
 * Stores, streams, copies and compares the partitions of a skinned mesh. A partition is five
 * 16-bit counts and a set of owned arrays whose lengths follow from those counts, so the counts
 * have to be in place before an array is read, cloned or compared. Weights and bone palette both
 * have one slot per vertex and influence, m_usVertices times m_usBonesPerVertex. Arrays may be
 * null, which the file format records with presence bytes. NiSkinPartition owns the partition
 * array and replaces it through SetPartitions.
 */
#include "engine/render/skin/ni_skin_partition.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"
#include "engine/render/geometry/ni_owned_arrays.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiSkinPartition, NiObject)
NI_IMPLEMENT_CREATE(NiSkinPartition)

namespace {

// From this version on, a byte ahead of the vertex map, the weights and the indices tells whether
// the array follows.
constexpr uint32_t kPresenceVersion = NiStreamVersion(10, 0, 1, 18);
// The five counts every partition starts with.
constexpr uint32_t kPartitionHeaderBytes = 10;

bool ReadPresent(NiObjectStream& kStream)
{
    // Older files have no such byte, and their arrays are read unconditionally.
    uint8_t ucPresent = 1;
    if (kStream.GetFileVersion() >= kPresenceVersion) {
        kStream.Read(ucPresent);
    }
    return ucPresent != 0;
}

}  // namespace

NiSkinPartition::Partition::~Partition()
{
    // Absent arrays are null, which delete[] accepts. m_pvRendererData is not freed here.
    delete[] m_pusBones;
    delete[] m_pfWeights;
    delete[] m_pusVertexMap;
    delete[] m_pucBonePalette;
    delete[] m_pusTriList;
    delete[] m_pusStripLengths;
}

uint32_t NiSkinPartition::Partition::GetIndexCount() const
{
    // Without strips the list holds three indices per triangle: 200 triangles make 600. The result
    // is 32-bit because 65535 triangles would overflow 16 bits.
    if (m_usStrips == 0) {
        return 3u * m_usTriangles;
    }
    // With strips the count is the sum of their lengths, so strips of 5 and 7 indices give 12. If
    // the lengths are absent the count is 0, whatever m_usTriangles says.
    uint32_t uiSum = 0;
    for (uint16_t s = 0; m_pusStripLengths && s < m_usStrips; ++s) {
        uiSum += m_pusStripLengths[s];
    }
    return uiSum;
}

bool NiSkinPartition::Partition::Matches(const Partition& kOther) const
{
    // The cast makes the product unsigned. Two uint16_t values would be promoted to int, which
    // 65535 * 65535 overflows.
    const uint32_t uiSlots = uint32_t(m_usVertices) * m_usBonesPerVertex;
    // The counts are compared first because they size both sides' arrays. The strip lengths come
    // before the index list for the same reason: once they agree, this side's GetIndexCount holds
    // for the other as well.
    return m_usVertices == kOther.m_usVertices && m_usTriangles == kOther.m_usTriangles &&
           m_usBones == kOther.m_usBones && m_usStrips == kOther.m_usStrips &&
           m_usBonesPerVertex == kOther.m_usBonesPerVertex && NiSameArray(m_pusBones, kOther.m_pusBones, m_usBones) &&
           NiSameArray(m_pusVertexMap, kOther.m_pusVertexMap, m_usVertices) &&
           NiSameArray(m_pfWeights, kOther.m_pfWeights, uiSlots) &&
           NiSameArray(m_pusStripLengths, kOther.m_pusStripLengths, m_usStrips) &&
           NiSameArray(m_pusTriList, kOther.m_pusTriList, GetIndexCount()) &&
           NiSameArray(m_pucBonePalette, kOther.m_pucBonePalette, uiSlots);
}

void NiSkinPartition::Partition::CopyFrom(const Partition& kOther)
{
    // The target must not own arrays yet, since its pointers are overwritten without being freed.
    // MakeCopy calls this on newly created partitions.
    const uint32_t uiSlots = uint32_t(kOther.m_usVertices) * kOther.m_usBonesPerVertex;
    m_usVertices = kOther.m_usVertices;
    m_usTriangles = kOther.m_usTriangles;
    m_usBones = kOther.m_usBones;
    m_usStrips = kOther.m_usStrips;
    m_usBonesPerVertex = kOther.m_usBonesPerVertex;
    m_pusBones = NiCloneArray(kOther.m_pusBones, m_usBones);
    m_pfWeights = NiCloneArray(kOther.m_pfWeights, uiSlots);
    m_pusVertexMap = NiCloneArray(kOther.m_pusVertexMap, m_usVertices);
    m_pucBonePalette = NiCloneArray(kOther.m_pucBonePalette, uiSlots);
    m_pusStripLengths = NiCloneArray(kOther.m_pusStripLengths, m_usStrips);
    m_pusTriList = NiCloneArray(kOther.m_pusTriList, kOther.GetIndexCount());
}

NiSkinPartition::~NiSkinPartition()
{
    // The release comes before the delete, so the partitions still exist while the renderer lets
    // go of them.
    NiRenderer::ReleaseSkinPartition(this);
    delete[] m_pkPartitions;
}

void NiSkinPartition::SetPartitions(Partition* pkPartitions, uint32_t uiCount)
{
    // Passing the current array again changes only the count; without this test it would be freed
    // and then kept.
    if (m_pkPartitions != pkPartitions) {
        delete[] m_pkPartitions;
    }
    m_pkPartitions = pkPartitions;
    m_uiPartitions = uiCount;
}

NiObject* NiSkinPartition::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSkinPartition;
    CopyInto(pkCopy, kContext);
    // A source without partitions leaves the copy with its default null array and zero count.
    // Otherwise each array is cloned, so the copy shares none of them.
    if (m_uiPartitions) {
        Partition* pkPartitions = new Partition[m_uiPartitions];
        for (uint32_t p = 0; p < m_uiPartitions; ++p) {
            pkPartitions[p].CopyFrom(m_pkPartitions[p]);
        }
        pkCopy->SetPartitions(pkPartitions, m_uiPartitions);
    }
    return pkCopy;
}

void NiSkinPartition::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    uint32_t uiCount = 0;
    // The count is read into a local, so a failed or zero count leaves the members empty.
    if (!kStream.ReadCount(uiCount, kPartitionHeaderBytes) || uiCount == 0) {
        return;
    }
    m_pkPartitions = new Partition[uiCount];
    m_uiPartitions = uiCount;
    // After a failure the remaining partitions keep their zero counts and null arrays, which the
    // destructor handles.
    for (uint32_t p = 0; p < uiCount && !kStream.Failed(); ++p) {
        Partition& kPart = m_pkPartitions[p];
        kStream.Read(kPart.m_usVertices);
        kStream.Read(kPart.m_usTriangles);
        kStream.Read(kPart.m_usBones);
        kStream.Read(kPart.m_usStrips);
        kStream.Read(kPart.m_usBonesPerVertex);
        // Forty vertices with four influences each make 160 slots, the length of both the weights
        // and the palette.
        const uint32_t uiSlots = uint32_t(kPart.m_usVertices) * kPart.m_usBonesPerVertex;
        // The bone list has no presence byte in any version.
        kPart.m_pusBones = NiGeometryStream::ReadShorts(kStream, kPart.m_usBones);
        if (ReadPresent(kStream)) {
            kPart.m_pusVertexMap = NiGeometryStream::ReadShorts(kStream, kPart.m_usVertices);
        }
        if (ReadPresent(kStream)) {
            kPart.m_pfWeights = NiGeometryStream::ReadFloats(kStream, uiSlots);
        }
        // The strip lengths have to be read before GetIndexCount is called below, because it adds
        // them up. They have no presence byte either; a non-zero strip count announces them.
        if (kPart.m_usStrips) {
            kPart.m_pusStripLengths = NiGeometryStream::ReadShorts(kStream, kPart.m_usStrips);
        }
        const uint32_t uiIndices = kPart.GetIndexCount();
        if (ReadPresent(kStream)) {
            kPart.m_pusTriList = NiGeometryStream::ReadShorts(kStream, uiIndices);
            if (kPart.m_pusTriList) {
                // Indices count within the partition, so they are held against its own vertex
                // count and not the whole mesh's.
                NiGeometryStream::CheckIndices(kStream, kPart.m_pusTriList, uiIndices, kPart.m_usVertices,
                                               "a partition triangle names a vertex past its vertex count");
            }
        }
        // This byte is read in every version, unlike the ones that go through ReadPresent.
        uint8_t ucHasPalette = 0;
        kStream.Read(ucHasPalette);
        // The slot count is checked against the stream at one byte per slot before memory is
        // allocated for it.
        if (ucHasPalette && uiSlots && kStream.CheckCount(uiSlots, 1)) {
            kPart.m_pucBonePalette = new uint8_t[uiSlots];
            kStream.ReadBytes(kPart.m_pucBonePalette, uiSlots);
            for (uint32_t i = 0; i < uiSlots; ++i) {
                // A palette entry is a position among the partition's own bones: with 4 bones, 0
                // to 3 pass and 4 fails the stream. One bad entry is enough, so the scan ends
                // there.
                if (kPart.m_pucBonePalette[i] >= kPart.m_usBones) {
                    kStream.Fail("a partition palette names a bone past its bone count");
                    break;
                }
            }
        }
    }
}

void NiSkinPartition::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(m_uiPartitions);
    for (uint32_t p = 0; p < m_uiPartitions; ++p) {
        const Partition& kPart = m_pkPartitions[p];
        const uint32_t uiSlots = uint32_t(kPart.m_usVertices) * kPart.m_usBonesPerVertex;
        kStream.Write(kPart.m_usVertices);
        kStream.Write(kPart.m_usTriangles);
        kStream.Write(kPart.m_usBones);
        kStream.Write(kPart.m_usStrips);
        kStream.Write(kPart.m_usBonesPerVertex);
        // The order must mirror ReadBody. A null array is passed with length 0, so nothing is read
        // through it.
        NiGeometryStream::WriteShorts(kStream, kPart.m_pusBones, kPart.m_pusBones ? kPart.m_usBones : 0);
        // The presence bytes are written without a version test, as ReadBody expects them from
        // kPresenceVersion on.
        kStream.Write(uint8_t(kPart.m_pusVertexMap ? 1 : 0));
        NiGeometryStream::WriteShorts(kStream, kPart.m_pusVertexMap, kPart.m_pusVertexMap ? kPart.m_usVertices : 0);
        kStream.Write(uint8_t(kPart.m_pfWeights ? 1 : 0));
        NiGeometryStream::WriteFloats(kStream, kPart.m_pfWeights, kPart.m_pfWeights ? uiSlots : 0);
        if (kPart.m_usStrips) {
            NiGeometryStream::WriteShorts(kStream, kPart.m_pusStripLengths, kPart.m_usStrips);
        }
        kStream.Write(uint8_t(kPart.m_pusTriList ? 1 : 0));
        NiGeometryStream::WriteShorts(kStream, kPart.m_pusTriList, kPart.m_pusTriList ? kPart.GetIndexCount() : 0);
        kStream.Write(uint8_t(kPart.m_pucBonePalette ? 1 : 0));
        // The palette is written with the same slot count that ReadBody works out from the counts
        // above.
        if (kPart.m_pucBonePalette) {
            kStream.WriteBytes(kPart.m_pucBonePalette, uiSlots);
        }
    }
}

bool NiSkinPartition::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkPartition = static_cast<const NiSkinPartition*>(pkOther);
    if (m_uiPartitions != pkPartition->m_uiPartitions) {
        return false;
    }
    // Both arrays have the same length by now, so one index serves both. Partitions are compared
    // in order, and the same ones in another order do not match.
    for (uint32_t p = 0; p < m_uiPartitions; ++p) {
        if (!m_pkPartitions[p].Matches(pkPartition->m_pkPartitions[p])) {
            return false;
        }
    }
    return true;
}

void NiSkinPartition::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSkinPartition"));
    kTexts.Add(NiDescribeUInt("m_uiPartitions", m_uiPartitions));
}
