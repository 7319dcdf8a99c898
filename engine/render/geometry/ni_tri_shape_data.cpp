/*
 * Stores three vertex indices per triangle and hands them out for lookups, index access, copies
 * and files. The list length is kept apart from the triangle count, since a file may hold more
 * indices than its triangles use, so lookups check both. Normals are built by adding each face's
 * unit normal to its corners and their shared-normal groups, then scaling the sums to unit length.
 * Indices from a file are checked against the vertex count while reading, because the normal
 * computation uses them untested.
 */
#include "engine/render/geometry/ni_tri_shape_data.h"

#include <algorithm>

#include "engine/core/math/ni_vector_arrays.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"

NI_IMPLEMENT_CLASS(NiTriShapeData, NiTriBasedGeomData)
NI_IMPLEMENT_CREATE(NiTriShapeData)

namespace {
constexpr uint32_t kPresenceVersion = NiStreamVersion(10, 0, 1, 17);
}

NiTriShapeData::NiTriShapeData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                               NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                               uint16_t usTriangles, uint16_t* pusTriList)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTFlags,
                         usTriangles),
      m_uiTriListLength(3u * usTriangles), m_pusTriList(pusTriList)
{
}

NiTriShapeData::~NiTriShapeData() { delete[] m_pusTriList; }

// Takes ownership and frees the old list, except when handed the same one, whose count can thus be
// changed in place. The list must hold three indices per triangle.
void NiTriShapeData::SetTriangles(uint16_t usTriangles, uint16_t* pusTriList)
{
    if (m_pusTriList != pusTriList) {
        delete[] m_pusTriList;
    }
    m_pusTriList = pusTriList;
    m_usTriangles = usTriangles;
    m_uiTriListLength = 3u * usTriangles;
}

bool NiTriShapeData::GetTriangleIndices(uint16_t usTriangle, uint16_t& usI0, uint16_t& usI1,
                                        uint16_t& usI2) const
{
    const uint32_t uiFirst = 3u * usTriangle;
    // Triangle 3 uses entries 9 to 11 and so needs a list length of at least 12.
    if (!m_pusTriList || usTriangle >= m_usTriangles || uiFirst + 3 > m_uiTriListLength) {
        return false;
    }
    usI0 = m_pusTriList[uiFirst];
    usI1 = m_pusTriList[uiFirst + 1];
    usI2 = m_pusTriList[uiFirst + 2];
    return true;
}

void NiTriShapeData::GetIndexData(uint16_t& usPrimitives, const uint16_t*& pusLengths,
                                  const uint16_t*& pusIndices, uint32_t& uiIndexCount) const
{
    usPrimitives = GetActiveTriangleCount();
    // A plain list has no run lengths, as each primitive is three indices. The index count follows
    // the active triangles, not the list length: 10 active ones give 30.
    pusLengths = nullptr;
    pusIndices = m_pusTriList;
    uiIndexCount = 3u * usPrimitives;
}

void NiTriShapeData::ComputeNormals()
{
    if (!m_pkVertex) {
        return;
    }
    CreateNormals(true);
    // Groups are looked up by vertex index, so they are used only when there is exactly one per
    // vertex.
    const bool bGroups = !m_kSharedNormals.empty() && m_kSharedNormals.size() == m_usVertices;
    const uint16_t usTriangles = GetActiveTriangleCount();
    for (uint16_t t = 0; t < usTriangles; ++t) {
        uint16_t auiCorner[3];
        if (!GetTriangleIndices(t, auiCorner[0], auiCorner[1], auiCorner[2])) {
            break;
        }
        // Being of unit length, each non-degenerate face weighs the same whatever its area:
        // (0,0,1) and (1,0,0) sum to (1,0,1), which ends as about (0.707, 0, 0.707).
        const NiVec3 kNormal = FaceNormal(auiCorner[0], auiCorner[1], auiCorner[2]);
        for (uint16_t usCorner : auiCorner) {
            m_pkNormal[usCorner] += kNormal;
            if (bGroups) {
                // If the group of vertex 2 is {5}, a face at 2 also counts for 5. A vertex listed
                // in its own group would take the face twice.
                for (uint16_t usTwin : m_kSharedNormals[usCorner]) {
                    m_pkNormal[usTwin] += kNormal;
                }
            }
        }
    }
    NiUnitizeVectors(m_pkNormal, std::min(GetActiveVertexCount(), m_usVertices), sizeof(NiVec3));
    m_usDirtyFlags |= DIRTY_NORMALS;
}

void NiTriShapeData::CopyMembers(NiTriShapeData* pkCopy, NiCopyContext& kContext) const
{
    NiTriBasedGeomData::CopyMembers(pkCopy, kContext);
    pkCopy->m_uiTriListLength = m_uiTriListLength;
    if (m_pusTriList) {
        // Copied at the stored length, so that indices beyond the triangle count come along too;
        // each object then owns and frees its own list.
        pkCopy->m_pusTriList = new uint16_t[m_uiTriListLength];
        std::copy_n(m_pusTriList, m_uiTriListLength, pkCopy->m_pusTriList);
    }
    pkCopy->m_kSharedNormals = m_kSharedNormals;
}

NiObject* NiTriShapeData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTriShapeData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriShapeData::ReadBody(NiObjectStream& kStream)
{
    NiTriBasedGeomData::ReadBody(kStream);
    kStream.Read(m_uiTriListLength);
    // Older files have no presence byte, so their list counts as present.
    uint8_t ucHasList = 1;
    if (kStream.GetFileVersion() >= kPresenceVersion) {
        kStream.Read(ucHasList);
    }
    // The length just read stays even when no list follows, which is why GetTriangleIndices tests
    // the pointer as well.
    if (ucHasList && m_uiTriListLength != 0) {
        // Triangle access reads three indices per triangle from this list.
        if (m_uiTriListLength < 3u * m_usTriangles) {
            kStream.Fail("a triangle list is shorter than its triangle count");
            return;
        }
        m_pusTriList = NiGeometryStream::ReadShorts(kStream, m_uiTriListLength);
        if (!m_pusTriList ||
            !NiGeometryStream::CheckIndices(kStream, m_pusTriList, m_uiTriListLength, m_usVertices,
                                            "a triangle names a vertex past the vertex count")) {
            return;
        }
    }
    uint16_t usGroups = 0;
    kStream.Read(usGroups);
    // Each group takes at least the two bytes of its member count.
    if (!kStream.CheckCount(usGroups, 2)) {
        return;
    }
    m_kSharedNormals.resize(usGroups);
    for (std::vector<uint16_t>& kGroup : m_kSharedNormals) {
        uint16_t usMembers = 0;
        kStream.Read(usMembers);
        if (!kStream.CheckCount(usMembers, 2)) {
            return;
        }
        kGroup.resize(usMembers);
        for (uint16_t& usMember : kGroup) {
            kStream.Read(usMember);
        }
        if (!NiGeometryStream::CheckIndices(kStream, kGroup.data(), usMembers, m_usVertices,
                                            "a shared-normal group names a vertex past the vertex count")) {
            return;
        }
    }
}

// Follows the newest layout that ReadBody knows, so the presence byte is written even for an
// object read from an older file.
void NiTriShapeData::WriteBody(NiObjectStream& kStream) const
{
    NiTriBasedGeomData::WriteBody(kStream);
    kStream.Write(m_uiTriListLength);
    kStream.Write(uint8_t(m_pusTriList ? 1 : 0));
    if (m_pusTriList) {
        NiGeometryStream::WriteShorts(kStream, m_pusTriList, m_uiTriListLength);
    }
    kStream.Write(static_cast<uint16_t>(m_kSharedNormals.size()));
    for (const std::vector<uint16_t>& kGroup : m_kSharedNormals) {
        kStream.Write(static_cast<uint16_t>(kGroup.size()));
        NiGeometryStream::WriteShorts(kStream, kGroup.data(), static_cast<uint32_t>(kGroup.size()));
    }
}

// Compares the whole stored length, including indices that no triangle uses. Shared-normal groups
// play no part in the result.
bool NiTriShapeData::Matches(const NiObject* pkOther) const
{
    if (!NiTriBasedGeomData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiTriShapeData*>(pkOther);
    if (m_uiTriListLength != pkData->m_uiTriListLength) {
        return false;
    }
    if (!m_pusTriList || !pkData->m_pusTriList) {
        return !m_pusTriList && !pkData->m_pusTriList;
    }
    return std::equal(m_pusTriList, m_pusTriList + m_uiTriListLength, pkData->m_pusTriList);
}

void NiTriShapeData::Describe(NiTextList& kTexts) const
{
    NiTriBasedGeomData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriShapeData"));
    kTexts.Add(NiDescribeUInt("m_uiTriListLength", m_uiTriListLength));
    kTexts.Add(NiDescribePointer("m_pusTriList", m_pusTriList));
}
