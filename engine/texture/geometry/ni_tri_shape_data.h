/*
 * Creatable data class that is also the base of NiScreenGeometryData and NiTriShapeDynamicData,
 * which each override ReadBody.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_based_geom_data.h"

class NiTriShapeData : public NiTriBasedGeomData {
    NI_DECLARE_CLASS(NiTriShapeData);
    NI_DECLARE_CREATE;

public:
    NiTriShapeData() = default;
    ~NiTriShapeData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
