/*
 * Holds the triangle count common to triangle data and carries it through copying, streaming and
 * comparison, each time after the base class's part. The defaults know no index list: lookups find
 * no triangle, index outputs stay untouched, and the active count is the full count and cannot be
 * set.
 */
#include "engine/render/geometry/ni_tri_based_geom_data.h"

#include "engine/core/math/ni_vector_arrays.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriBasedGeomData, NiGeometryData)

void NiTriBasedGeomData::SetActiveTriangleCount(uint16_t) {}

uint16_t NiTriBasedGeomData::GetActiveTriangleCount() const { return m_usTriangles; }

bool NiTriBasedGeomData::GetTriangleIndices(uint16_t, uint16_t&, uint16_t&, uint16_t&) const { return false; }

void NiTriBasedGeomData::GetIndexData(uint16_t&, const uint16_t*&, const uint16_t*&, uint32_t&) const {}

// Neither the position array nor the indices are tested here, so the caller must have checked
// both.
NiVec3 NiTriBasedGeomData::FaceNormal(uint16_t usI0, uint16_t usI1, uint16_t usI2) const
{
    const NiVec3& kP0 = m_pkVertex[usI0];
    const NiVec3& kP1 = m_pkVertex[usI1];
    const NiVec3& kP2 = m_pkVertex[usI2];
    // The corner order sets the direction: (0,0,0), (1,0,0), (0,1,0) give edges (1,0,0) and
    // (-1,1,0), whose cross product is (0,0,1).
    NiVec3 kNormal = (kP1 - kP0).Cross(kP2 - kP1);
    NiUnitizeVectors(&kNormal, 1, sizeof(NiVec3));
    return kNormal;
}

void NiTriBasedGeomData::CopyMembers(NiTriBasedGeomData* pkCopy, NiCopyContext& kContext) const
{
    NiGeometryData::CopyMembers(pkCopy, kContext);
    pkCopy->m_usTriangles = m_usTriangles;
}

void NiTriBasedGeomData::ReadBody(NiObjectStream& kStream)
{
    NiGeometryData::ReadBody(kStream);
    kStream.Read(m_usTriangles);
}

void NiTriBasedGeomData::WriteBody(NiObjectStream& kStream) const
{
    NiGeometryData::WriteBody(kStream);
    kStream.Write(m_usTriangles);
}

bool NiTriBasedGeomData::Matches(const NiObject* pkOther) const
{
    return NiGeometryData::Matches(pkOther) &&
           m_usTriangles == static_cast<const NiTriBasedGeomData*>(pkOther)->m_usTriangles;
}

void NiTriBasedGeomData::Describe(NiTextList& kTexts) const
{
    NiGeometryData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriBasedGeomData"));
    kTexts.Add(NiDescribeUShort("m_usTriangles", m_usTriangles));
}
