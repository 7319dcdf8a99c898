/*
 * Creatable data class derived from NiTriShapeData, mirroring how NiScreenGeometry derives from
 * NiTriShape.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_shape_data.h"

class NiScreenGeometryData : public NiTriShapeData {
    NI_DECLARE_CLASS(NiScreenGeometryData);
    NI_DECLARE_CREATE;

public:
    NiScreenGeometryData() = default;
    ~NiScreenGeometryData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
