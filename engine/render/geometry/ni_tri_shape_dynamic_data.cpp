/*
 * Adds a pair of active counts to an indexed triangle list, so that part of the allocated arrays
 * can be used at a time. The totals stay in the base class and describe the full arrays, while the
 * active counts live here. Copying, streaming, comparison and description each run the base
 * class's part first and then handle the two counts.
 */
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriShapeDynamicData, NiTriShapeData)
NI_IMPLEMENT_CREATE(NiTriShapeDynamicData)

NiTriShapeDynamicData::NiTriShapeDynamicData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal,
                                             NiRGBA* pkColor, NiPoint2* pkTexture,
                                             uint16_t usNumTextureSets, uint16_t usNBTFlags,
                                             uint16_t usTriangles, uint16_t* pusTriList,
                                             uint16_t usActiveVertices, uint16_t usActiveTriangles)
    : NiTriShapeData(usActiveVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets,
                     usNBTFlags, usActiveTriangles, pusTriList),
      m_usActiveVertices(usActiveVertices), m_usActiveTriangles(usActiveTriangles)
{
    // The base constructor ran with the active counts, so the totals must be put back to the full
    // array sizes here. With 100 vertices of which 40 are active, the base is built with 40 and
    // m_usVertices then becomes 100.
    m_usVertices = usVertices;
    m_usTriangles = usTriangles;
    m_uiTriListLength = 3u * usTriangles;
}

NiObject* NiTriShapeDynamicData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTriShapeDynamicData;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_usActiveVertices = m_usActiveVertices;
    pkCopy->m_usActiveTriangles = m_usActiveTriangles;
    return pkCopy;
}

void NiTriShapeDynamicData::ReadBody(NiObjectStream& kStream)
{
    NiTriShapeData::ReadBody(kStream);
    // The order mirrors WriteBody: base body, active vertices, active triangles. Changing one side
    // alone would misread the stream.
    kStream.Read(m_usActiveVertices);
    kStream.Read(m_usActiveTriangles);
}

void NiTriShapeDynamicData::WriteBody(NiObjectStream& kStream) const
{
    NiTriShapeData::WriteBody(kStream);
    kStream.Write(m_usActiveVertices);
    kStream.Write(m_usActiveTriangles);
}

bool NiTriShapeDynamicData::Matches(const NiObject* pkOther) const
{
    if (!NiTriShapeData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiTriShapeDynamicData*>(pkOther);
    return m_usActiveVertices == pkData->m_usActiveVertices &&
           m_usActiveTriangles == pkData->m_usActiveTriangles;
}

void NiTriShapeDynamicData::Describe(NiTextList& kTexts) const
{
    NiTriShapeData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriShapeDynamicData"));
    kTexts.Add(NiDescribeUShort("m_usActiveVertices", m_usActiveVertices));
    kTexts.Add(NiDescribeUShort("m_usActiveTriangles", m_usActiveTriangles));
}
