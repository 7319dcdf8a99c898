/*
 * Describes triangle geometry by adding the NiGeometry texts before its own header.
 */
#include "engine/texture/geometry/ni_tri_based_geom.h"

NI_IMPLEMENT_CLASS(NiTriBasedGeom, NiGeometry)

void NiTriBasedGeom::Describe(NiTextList& kTexts) const
{
    NiGeometry::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriBasedGeom"));
}
