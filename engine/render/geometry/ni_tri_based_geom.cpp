/*
 * Finds a triangle's corner positions through the virtual index lookup of the data, so it does not
 * depend on how the indices are stored.
 */
#include "engine/render/geometry/ni_tri_based_geom.h"

#include "engine/render/geometry/ni_tri_based_geom_data.h"

NI_IMPLEMENT_CLASS(NiTriBasedGeom, NiGeometry)

void NiTriBasedGeom::Describe(NiTextList& kTexts) const
{
    NiGeometry::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTriBasedGeom"));
}

void NiTriBasedGeom::GetTriangle(uint16_t usTriangle, NiVec3*& pkP0, NiVec3*& pkP1, NiVec3*& pkP2) const
{
    pkP0 = pkP1 = pkP2 = nullptr;
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(GetModelData());
    uint16_t usI0 = 0, usI1 = 0, usI2 = 0;
    if (!pkData || !pkData->GetVertices() || !pkData->GetTriangleIndices(usTriangle, usI0, usI1, usI2)) {
        return;
    }
    // The results point into the data's own array: they last only as long as it does, and writing
    // through them moves the vertices.
    NiVec3* pkVertices = pkData->GetVertices();
    pkP0 = &pkVertices[usI0];
    pkP1 = &pkVertices[usI1];
    pkP2 = &pkVertices[usI2];
}
