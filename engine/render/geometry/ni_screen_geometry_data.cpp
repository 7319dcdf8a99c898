/*
 * Keeps a list of screen elements beside the triangle data and carries it through copying,
 * streaming and comparison. AddElement takes a record from a pool shared by the instances, moves
 * the caller's arrays into it and appends it; RemoveAllElements, also run by the destructor, frees
 * the arrays and returns the records. An empty slot is a null pointer, kept in copies and files so
 * that slot numbers do not shift. Reading handles two layouts, with the triangles before or after
 * the pixel-accurate flag.
 */
#include "engine/render/geometry/ni_screen_geometry_data.h"

#include <algorithm>
#include <memory>

#include "engine/core/container/ni_record_pool.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"

NI_IMPLEMENT_CLASS(NiScreenGeometryData, NiTriShapeData)
NI_IMPLEMENT_CREATE(NiScreenGeometryData)

namespace {

// Files from this version on store the triangle block before the pixel-accurate flag; older ones
// store their triangles after it.
constexpr uint32_t kTriangleBlockVersion = NiStreamVersion(10, 0, 1, 15);

std::unique_ptr<NiRecordPool<NiScreenGeometryElement>> s_pkElementPool;

// Reads count records into a new array, null when the stream cannot hold them.
template <class T>
std::unique_ptr<T[]> ReadRecords(NiObjectStream& kStream, uint64_t uiCount)
{
    // Checked before allocating, so that a damaged count ends here and not in a huge allocation. A
    // count of zero that passes yields a non-null empty array, because null means failure.
    if (!kStream.CheckCount(uiCount, sizeof(T))) {
        return nullptr;
    }
    auto pkRecords = std::make_unique<T[]>(uiCount);
    for (uint64_t i = 0; i < uiCount; ++i) {
        pkRecords[i].Read(kStream);
    }
    return pkRecords;
}

// A present flag, then the records when present.
template <class T>
void WriteRecords(NiObjectStream& kStream, const T* pkRecords, uint32_t uiCount)
{
    kStream.Write(uint8_t(pkRecords ? 1 : 0));
    for (uint32_t i = 0; pkRecords && i < uiCount; ++i) {
        pkRecords[i].Write(kStream);
    }
}

// Copies into a new[] array that the caller owns; null stays null, so a missing array stays
// missing in the copy.
template <class T>
T* CopyOf(const T* pkRecords, uint32_t uiCount)
{
    if (!pkRecords) {
        return nullptr;
    }
    T* pkCopy = new T[uiCount];
    std::copy(pkRecords, pkRecords + uiCount, pkCopy);
    return pkCopy;
}

// Two missing arrays are equal, a missing and a present one are not; otherwise both must hold
// uiCount records.
template <class T>
bool SameRecords(const T* pkA, const T* pkB, uint32_t uiCount)
{
    if (!pkA || !pkB) {
        return pkA == pkB;
    }
    for (uint32_t i = 0; i < uiCount; ++i) {
        if (!(pkA[i] == pkB[i])) {
            return false;
        }
    }
    return true;
}

// Two empty slots match, an empty and a filled one do not. The counts are compared before the
// arrays because they set how far both sides may be read.
bool SameElement(const NiScreenGeometryElement* pkA, const NiScreenGeometryElement* pkB)
{
    if (!pkA || !pkB) {
        return pkA == pkB;
    }
    const uint32_t uiVertices = pkA->GetVertexCount();
    return uiVertices == pkB->GetVertexCount() && pkA->GetTextureSets() == pkB->GetTextureSets() &&
           SameRecords(pkA->GetPositions(), pkB->GetPositions(), uiVertices) &&
           SameRecords(pkA->GetColors(), pkB->GetColors(), uiVertices) &&
           SameRecords(pkA->GetTextures(), pkB->GetTextures(), uiVertices * pkA->GetTextureSets());
}

}  // namespace

void NiScreenGeometryData::CreateElementPool()
{
    if (!s_pkElementPool) {
        s_pkElementPool = std::make_unique<NiRecordPool<NiScreenGeometryElement>>(8);
    }
}

void NiScreenGeometryData::DestroyElementPool() { s_pkElementPool.reset(); }

// The list holds plain pointers, so destroying it alone would neither free the arrays nor return
// the records.
NiScreenGeometryData::~NiScreenGeometryData() { RemoveAllElements(); }

void NiScreenGeometryData::AddElement(uint16_t usVertices, NiPoint2* pkPositions, NiRGBA* pkColors,
                                      NiPoint2* pkTextures, uint16_t usTextureSets)
{
    // The slot is still appended as null, so that later slots keep their numbers; the arrays are
    // freed because ownership passed with the call.
    if (usVertices == 0) {
        delete[] pkPositions;
        delete[] pkColors;
        delete[] pkTextures;
        m_kElements.push_back(nullptr);
        return;
    }
    CreateElementPool();
    NiScreenGeometryElement* pkElement = s_pkElementPool->Take();
    pkElement->SetArrays(usVertices, pkPositions, pkColors, pkTextures, usTextureSets);
    m_kElements.push_back(pkElement);
}

void NiScreenGeometryData::RemoveAllElements()
{
    for (NiScreenGeometryElement* pkElement : m_kElements) {
        if (pkElement) {
            // Frees the arrays now, so that the record carries none into the pool.
            pkElement->SetArrays(0, nullptr, nullptr, nullptr, 0);
            if (s_pkElementPool) {
                s_pkElementPool->Give(pkElement);
            }
        }
    }
    m_kElements.clear();
}

// Makes a deep copy: each element gets its own pool record and its own arrays. Empty slots are
// added too, so that a slot number means the same element in both objects.
NiObject* NiScreenGeometryData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiScreenGeometryData;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_bPixelAccurate = m_bPixelAccurate;
    for (const NiScreenGeometryElement* pkElement : m_kElements) {
        if (!pkElement) {
            pkCopy->AddElement(0, nullptr, nullptr, nullptr, 0);
            continue;
        }
        const uint16_t usVertices = pkElement->GetVertexCount();
        pkCopy->AddElement(usVertices, CopyOf(pkElement->GetPositions(), usVertices),
                           CopyOf(pkElement->GetColors(), usVertices),
                           CopyOf(pkElement->GetTextures(), uint32_t(usVertices) * pkElement->GetTextureSets()),
                           pkElement->GetTextureSets());
    }
    return pkCopy;
}

void NiScreenGeometryData::ReadOldTriangles(NiObjectStream& kStream)
{
    uint16_t usVertices = 0;
    uint16_t usIndices = 0;
    kStream.Read(usVertices);
    kStream.Read(m_usTriangles);
    kStream.Read(usIndices);
    // The vertex arrays were read for the first count; a different count
    // would describe arrays that are not there.
    if (usVertices != m_usVertices && (m_pkVertex || m_pkNormal || m_pkColor || m_pkTexture)) {
        kStream.Fail("screen geometry names a vertex count other than its arrays'");
        return;
    }
    m_usVertices = usVertices;
    // Extra indices are allowed and kept: 4 triangles need 12, so a count of 10 fails while 14 is
    // accepted and becomes the list length.
    if (usIndices < 3u * m_usTriangles) {
        kStream.Fail("a triangle list is shorter than its triangle count");
        return;
    }
    m_uiTriListLength = usIndices;
    m_pusTriList = NiGeometryStream::ReadShorts(kStream, usIndices);
    if (m_pusTriList) {
        NiGeometryStream::CheckIndices(kStream, m_pusTriList, usIndices, m_usVertices,
                                       "a triangle names a vertex past the vertex count");
    }
}

void NiScreenGeometryData::ReadBody(NiObjectStream& kStream)
{
    const bool bTriangleBlock = kStream.GetFileVersion() >= kTriangleBlockVersion;
    if (bTriangleBlock) {
        NiTriShapeData::ReadBody(kStream);
    } else {
        // Passes over the triangle classes' own ReadBody, since older files do not have those
        // fields here; ReadOldTriangles fills the count and the list after the flag.
        NiGeometryData::ReadBody(kStream);
    }
    uint8_t ucAccurate = 0;
    kStream.Read(ucAccurate);
    m_bPixelAccurate = ucAccurate != 0;
    if (!bTriangleBlock) {
        ReadOldTriangles(kStream);
    }
    uint32_t uiSlots = 0;
    // An empty slot is just its two-byte vertex count, the least that a slot can take up.
    if (kStream.Failed() || !kStream.ReadCount(uiSlots, 2)) {
        return;
    }
    for (uint32_t i = 0; i < uiSlots && !kStream.Failed(); ++i) {
        uint16_t usVertices = 0;
        kStream.Read(usVertices);
        if (usVertices == 0) {
            AddElement(0, nullptr, nullptr, nullptr, 0);
            continue;
        }
        // These own the arrays until AddElement takes them, so an early return frees what was
        // read.
        std::unique_ptr<NiPoint2[]> pkPositions;
        std::unique_ptr<NiRGBA[]> pkColors;
        uint8_t ucPresent = 0;
        if (kStream.Read(ucPresent) && ucPresent && !(pkPositions = ReadRecords<NiPoint2>(kStream, usVertices))) {
            return;
        }
        if (kStream.Read(ucPresent) && ucPresent && !(pkColors = ReadRecords<NiRGBA>(kStream, usVertices))) {
            return;
        }
        uint16_t usTextureSets = 0;
        kStream.Read(usTextureSets);
        const uint64_t uiTextures = uint64_t(usVertices) * usTextureSets;
        std::unique_ptr<NiPoint2[]> pkTextures = ReadRecords<NiPoint2>(kStream, uiTextures);
        if (!pkTextures) {
            return;
        }
        // Without texture sets ReadRecords gave an empty array, not null; it is dropped so that
        // the element has no coordinates at all.
        if (uiTextures == 0) {
            pkTextures.reset();
        }
        AddElement(usVertices, pkPositions.release(), pkColors.release(), pkTextures.release(), usTextureSets);
    }
}

void NiScreenGeometryData::WriteBody(NiObjectStream& kStream) const
{
    NiTriShapeData::WriteBody(kStream);
    kStream.Write(uint8_t(m_bPixelAccurate ? 1 : 0));
    kStream.Write(GetElementSlots());
    for (const NiScreenGeometryElement* pkElement : m_kElements) {
        // The vertex count alone marks an empty slot: 0 is written with nothing after it, and
        // ReadBody turns it back into an empty slot.
        const uint16_t usVertices = pkElement ? pkElement->GetVertexCount() : uint16_t(0);
        kStream.Write(usVertices);
        if (usVertices == 0) {
            continue;
        }
        WriteRecords(kStream, pkElement->GetPositions(), usVertices);
        WriteRecords(kStream, pkElement->GetColors(), usVertices);
        // Sets without coordinates are written as none, so that the file reads again.
        const uint16_t usTextureSets = pkElement->GetTextures() ? pkElement->GetTextureSets() : uint16_t(0);
        kStream.Write(usTextureSets);
        // The largest product, 65535 x 65535 = 4294836225, still fits in 32 bits.
        const uint32_t uiTextures = uint32_t(usVertices) * usTextureSets;
        for (uint32_t i = 0; i < uiTextures; ++i) {
            pkElement->GetTextures()[i].Write(kStream);
        }
    }
}

bool NiScreenGeometryData::Matches(const NiObject* pkOther) const
{
    if (!NiTriShapeData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiScreenGeometryData*>(pkOther);
    if (m_bPixelAccurate != pkData->m_bPixelAccurate || m_kElements.size() != pkData->m_kElements.size()) {
        return false;
    }
    // Elements are compared by contents and slot by slot, so their order and the empty slots
    // count.
    for (size_t i = 0; i < m_kElements.size(); ++i) {
        if (!SameElement(m_kElements[i], pkData->m_kElements[i])) {
            return false;
        }
    }
    return true;
}

void NiScreenGeometryData::Describe(NiTextList& kTexts) const
{
    NiTriShapeData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiScreenGeometryData"));
    kTexts.Add(NiDescribeBool("m_bPixelAccurate", m_bPixelAccurate));
    // Counts filled slots only: three slots with one empty give 2, while GetElementSlots gives 3.
    uint32_t uiPresent = 0;
    for (const NiScreenGeometryElement* pkElement : m_kElements) {
        uiPresent += pkElement ? 1 : 0;
    }
    kTexts.Add(NiDescribeUInt("Num Elements", uiPresent));
}
