/*
 * Shared base of NiTriShapeData and NiTriStripsData, matching NiTriBasedGeom on the geometry side.
 */
#pragma once

#include "engine/texture/geometry/ni_geometry_data.h"

class NiTriBasedGeomData : public NiGeometryData {
    NI_DECLARE_CLASS(NiTriBasedGeomData);

public:
    NiTriBasedGeomData() = default;
    ~NiTriBasedGeomData() override = default;
};
