/*
 * Draws geometry made of triangle strips and leaves the indices themselves to NiTriStripsData. The
 * long constructor wraps raw arrays in a new data object, and DrawNow runs the shared preparation
 * before passing the object to the renderer's strip routine.
 */
#include "engine/render/geometry/ni_tri_strips.h"

#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiTriStrips, NiTriBasedGeom)
NI_IMPLEMENT_CREATE(NiTriStrips)

NiTriStrips::NiTriStrips(NiTriStripsData* pkData) : NiTriBasedGeom(pkData) {}

NiTriStrips::NiTriStrips(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor, NiPoint2* pkTexture,
                       uint16_t usNumTextureSets, uint16_t usNBTFlags, uint16_t usTriangles, uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists)
    : NiTriBasedGeom(new NiTriStripsData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets,
                                   usNBTFlags, usTriangles, usStrips, pusStripLengths, pusStripLists))
{
}

void NiTriStrips::DrawNow(NiRenderer* pkRenderer)
{
    PrepareDraw(pkRenderer);
    pkRenderer->DrawTriStrips(this);
}

NiObject* NiTriStrips::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTriStrips;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriStrips::Describe(NiTextList& kTexts) const
{
    NiTriBasedGeom::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriStrips"));
}

// Ties this geometry to strip data by returning that class's record, matching the data type that
// both data-taking constructors use.
const NiClassInfo* NiTriStrips::DataRecord() const { return &NiTriStripsData::ms_kClassInfo; }
