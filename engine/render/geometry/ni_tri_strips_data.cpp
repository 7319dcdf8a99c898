/*
 * Stores triangles as strips: one array of strip lengths and one array with the indices of all
 * strips end to end. A strip has no stored offset, so its start is found by adding up the lengths
 * before it. GetTriangleIndices does this through a cursor shared by all objects of the class,
 * which makes stepping through triangles in order cheap. Normals, copying, streaming and
 * comparison walk the same two arrays, and their size comes either from the summed lengths or from
 * triangles plus two per strip.
 */
#include "engine/render/geometry/ni_tri_strips_data.h"

#include <algorithm>

#include "engine/core/math/ni_vector_arrays.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"

NI_IMPLEMENT_CLASS(NiTriStripsData, NiTriBasedGeomData)
NI_IMPLEMENT_CREATE(NiTriStripsData)

NiTriStripsData::Cursor NiTriStripsData::ms_kCursor;

namespace {
// From this version on, a byte in the file tells whether strip lists follow; for older files they
// are taken as present.
constexpr uint32_t kPresenceVersion = NiStreamVersion(10, 0, 1, 17);

// Triangles of a strip; strips shorter than three indices hold none.
int32_t StripTriangles(uint16_t usLength) { return usLength >= 3 ? usLength - 2 : 0; }
}  // namespace

NiTriStripsData::NiTriStripsData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                                 NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                                 uint16_t usTriangles, uint16_t usStrips, uint16_t* pusStripLengths,
                                 uint16_t* pusStripLists)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTFlags,
                         usTriangles),
      m_usStrips(usStrips), m_pusStripLengths(pusStripLengths), m_pusStripLists(pusStripLists)
{
}

NiTriStripsData::~NiTriStripsData()
{
    delete[] m_pusStripLengths;
    delete[] m_pusStripLists;
}

// Takes over new strip arrays, which must come from new[] because they are later freed with
// delete[]. An array passed back in is kept instead of freed, so a caller can exchange just one of
// the two. The base class's triangle count is left as it is.
void NiTriStripsData::Replace(uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists)
{
    if (m_pusStripLengths != pusStripLengths) {
        delete[] m_pusStripLengths;
    }
    if (m_pusStripLists != pusStripLists) {
        delete[] m_pusStripLists;
    }
    m_usStrips = usStrips;
    m_pusStripLengths = pusStripLengths;
    m_pusStripLists = pusStripLists;
}

uint32_t NiTriStripsData::GetStripLengthSum() const
{
    uint32_t uiSum = 0;
    for (uint16_t s = 0; m_pusStripLengths && s < m_usStrips; ++s) {
        uiSum += m_pusStripLengths[s];
    }
    return uiSum;
}

// Finds a triangle by its number across all strips. Returns false, with the outputs untouched,
// when an array is absent, the number is out of range or the strips end before reaching it.
bool NiTriStripsData::GetTriangleIndices(uint16_t usTriangle, uint16_t& usI0, uint16_t& usI1,
                                         uint16_t& usI2) const
{
    if (!m_pusStripLengths || !m_pusStripLists || usTriangle >= m_usTriangles) {
        return false;
    }
    // Work on a copy and store it back only on success, so a failed lookup leaves the shared
    // cursor as it was.
    Cursor kCursor = ms_kCursor;
    // The cursor can be continued only if it belongs to this object's ID, holds a triangle and
    // stands right before the one asked for. 0xFFFF marks a cursor that has not reached a triangle
    // yet.
    if (kCursor.m_usDataID == m_usID && kCursor.m_usTriangle != 0xFFFF &&
        usTriangle == kCursor.m_usTriangle + 1 && kCursor.m_uiStrip < m_usStrips) {
        ++kCursor.m_iInStrip;
    } else {
        // Otherwise start at the first strip with the whole triangle number as the position; the
        // loop below reduces it strip by strip.
        kCursor = Cursor{m_usID, 0xFFFF, 0, usTriangle, 0};
    }
    // With strips of 5 and 4 indices, triangle 4 is past the 3 triangles of the first strip, so it
    // becomes position 1 in strip 1, which starts at index 5. Strips too short for a triangle are
    // skipped, but their indices still move the start.
    while (kCursor.m_uiStrip < m_usStrips &&
           kCursor.m_iInStrip >= StripTriangles(m_pusStripLengths[kCursor.m_uiStrip])) {
        kCursor.m_iInStrip -= StripTriangles(m_pusStripLengths[kCursor.m_uiStrip]);
        kCursor.m_uiStripStart += m_pusStripLengths[kCursor.m_uiStrip];
        ++kCursor.m_uiStrip;
    }
    if (kCursor.m_uiStrip >= m_usStrips) {
        return false;
    }
    const uint16_t* pusStrip = m_pusStripLists + kCursor.m_uiStripStart;
    const int32_t c = kCursor.m_iInStrip;
    // Winding flips with each step along a strip, so odd triangles swap their first two indices.
    // Position 1 of a strip a, b, c, d gives c, b, d.
    if (c % 2 == 0) {
        usI0 = pusStrip[c];
        usI1 = pusStrip[c + 1];
    } else {
        usI0 = pusStrip[c + 1];
        usI1 = pusStrip[c];
    }
    usI2 = pusStrip[c + 2];
    kCursor.m_usTriangle = usTriangle;
    ms_kCursor = kCursor;
    return true;
}

void NiTriStripsData::GetIndexData(uint16_t& usPrimitives, const uint16_t*& pusLengths,
                                   const uint16_t*& pusIndices, uint32_t& uiIndexCount) const
{
    usPrimitives = m_usStrips;
    pusLengths = m_pusStripLengths;
    pusIndices = m_pusStripLists;
    // Each strip holds two more indices than triangles, so strips of 5 and 4 give 5 + 2 * 2 = 9
    // without adding up the lengths.
    uiIndexCount = uint32_t(m_usTriangles) + 2u * m_usStrips;
}

void NiTriStripsData::ComputeNormals()
{
    if (!m_pkVertex) {
        return;
    }
    CreateNormals(true);
    const uint16_t* pusStrip = m_pusStripLists;
    for (uint16_t s = 0; pusStrip && m_pusStripLengths && s < m_usStrips; ++s) {
        const uint16_t usLength = m_pusStripLengths[s];
        // Here k is the last index of a triangle, so k = 2 is the first, even one. Odd k swaps two
        // corners to keep the face normal on the same side as its neighbours'.
        for (uint32_t k = 2; k < usLength; ++k) {
            const uint16_t usI0 = pusStrip[k - 2];
            const uint16_t usI1 = (k % 2 == 0) ? pusStrip[k - 1] : pusStrip[k];
            const uint16_t usI2 = (k % 2 == 0) ? pusStrip[k] : pusStrip[k - 1];
            const NiVec3 kNormal = FaceNormal(usI0, usI1, usI2);
            m_pkNormal[usI0] += kNormal;
            m_pkNormal[usI1] += kNormal;
            m_pkNormal[usI2] += kNormal;
        }
        pusStrip += usLength;
    }
    // Scaling to unit length has to wait until every face has been added to its three corners;
    // doing it earlier would weight the faces unevenly.
    NiUnitizeVectors(m_pkNormal, m_usVertices, sizeof(NiVec3));
    m_usDirtyFlags |= DIRTY_NORMALS;
}

NiObject* NiTriStripsData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTriStripsData;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_usStrips = m_usStrips;
    if (m_pusStripLengths) {
        pkCopy->m_pusStripLengths = new uint16_t[m_usStrips];
        std::copy_n(m_pusStripLengths, m_usStrips, pkCopy->m_pusStripLengths);
    }
    const uint32_t uiIndices = GetStripLengthSum();
    // Nothing is allocated for an empty list, so the copy keeps its null pointer.
    if (m_pusStripLists && uiIndices) {
        pkCopy->m_pusStripLists = new uint16_t[uiIndices];
        std::copy_n(m_pusStripLists, uiIndices, pkCopy->m_pusStripLists);
    }
    return pkCopy;
}

void NiTriStripsData::ReadBody(NiObjectStream& kStream)
{
    NiTriBasedGeomData::ReadBody(kStream);
    kStream.Read(m_usStrips);
    if (m_usStrips == 0) {
        return;
    }
    m_pusStripLengths = NiGeometryStream::ReadShorts(kStream, m_usStrips);
    if (!m_pusStripLengths) {
        // Keeps the count in step with the missing array, so that later loops and WriteBody see no
        // strips.
        m_usStrips = 0;
        return;
    }
    uint8_t ucHasLists = 1;
    if (kStream.GetFileVersion() >= kPresenceVersion) {
        kStream.Read(ucHasLists);
    }
    if (!ucHasLists) {
        return;
    }
    // The strips must cover exactly the indices that follow, or triangle
    // access would walk past the list.
    const uint32_t uiIndices = uint32_t(m_usTriangles) + 2u * m_usStrips;
    if (GetStripLengthSum() != uiIndices) {
        kStream.Fail("strip lengths do not add up to the strip index count");
        return;
    }
    m_pusStripLists = NiGeometryStream::ReadShorts(kStream, uiIndices);
    if (m_pusStripLists) {
        // Indices are checked against the vertex count here because ComputeNormals uses them to
        // address the normals directly.
        NiGeometryStream::CheckIndices(kStream, m_pusStripLists, uiIndices, m_usVertices,
                                       "a strip names a vertex past the vertex count");
    }
}

void NiTriStripsData::WriteBody(NiObjectStream& kStream) const
{
    NiTriBasedGeomData::WriteBody(kStream);
    kStream.Write(m_usStrips);
    if (m_usStrips == 0) {
        return;
    }
    NiGeometryStream::WriteShorts(kStream, m_pusStripLengths, m_usStrips);
    kStream.Write(uint8_t(m_pusStripLists ? 1 : 0));
    if (m_pusStripLists) {
        NiGeometryStream::WriteShorts(kStream, m_pusStripLists, GetStripLengthSum());
    }
}

bool NiTriStripsData::Matches(const NiObject* pkOther) const
{
    if (!NiTriBasedGeomData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiTriStripsData*>(pkOther);
    if (m_usStrips != pkData->m_usStrips) {
        return false;
    }
    // Two null arrays are equal, and a null one never equals an array that is present.
    auto Same = [](const uint16_t* pusA, const uint16_t* pusB, uint32_t uiCount) {
        if (!pusA || !pusB) {
            return !pusA && !pusB;
        }
        return std::equal(pusA, pusA + uiCount, pusB);
    };
    // Lengths are compared first: once they agree, the index sum of this object also fits the
    // other's list.
    return Same(m_pusStripLengths, pkData->m_pusStripLengths, m_usStrips) &&
           Same(m_pusStripLists, pkData->m_pusStripLists, GetStripLengthSum());
}

void NiTriStripsData::Describe(NiTextList& kTexts) const
{
    NiTriBasedGeomData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriStripsData"));
    kTexts.Add(NiDescribeUShort("m_usStrips", m_usStrips));
    kTexts.Add(NiDescribePointer("m_pusStripLengths", m_pusStripLengths));
    kTexts.Add(NiDescribePointer("m_pusStripLists", m_pusStripLists));
}

uint32_t NiTriStripsData::GroupBytes() const
{
    // Two bytes for each strip length and each index: 2 strips with 5 triangles add 2 * (2 + 5 +
    // 4) = 22 bytes.
    return NiTriBasedGeomData::GroupBytes() + 2u * (m_usStrips + m_usTriangles + 2u * m_usStrips);
}
