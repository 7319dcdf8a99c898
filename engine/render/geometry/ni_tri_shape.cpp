/*
 * Ties the triangle-list shape to its data class, either taking a ready NiTriShapeData or building
 * one, and draws by preparing first and then passing itself to the renderer.
 */
#include "engine/render/geometry/ni_tri_shape.h"

#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiTriShape, NiTriBasedGeom)
NI_IMPLEMENT_CREATE(NiTriShape)

NiTriShape::NiTriShape(NiTriShapeData* pkData) : NiTriBasedGeom(pkData) {}

// The index list must hold three entries per triangle, so 12 triangles need 36.
NiTriShape::NiTriShape(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor, NiPoint2* pkTexture,
                       uint16_t usNumTextureSets, uint16_t usNBTFlags, uint16_t usTriangles, uint16_t* pusTriList)
    : NiTriBasedGeom(new NiTriShapeData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets,
                                   usNBTFlags, usTriangles, pusTriList))
{
}

void NiTriShape::DrawNow(NiRenderer* pkRenderer)
{
    PrepareDraw(pkRenderer);
    pkRenderer->DrawTriShape(this);
}

// The copy is created as a plain NiTriShape, so a derived class needs its own override, as
// NiScreenGeometry has.
NiObject* NiTriShape::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTriShape;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriShape::Describe(NiTextList& kTexts) const
{
    NiTriBasedGeom::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriShape"));
}

const NiClassInfo* NiTriShape::DataRecord() const { return &NiTriShapeData::ms_kClassInfo; }
