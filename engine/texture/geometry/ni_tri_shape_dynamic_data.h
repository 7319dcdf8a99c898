/*
 * Creatable variant of NiTriShapeData that adds no fields; its ReadBody override reports failure
 * under its own name.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_shape_data.h"

class NiTriShapeDynamicData : public NiTriShapeData {
    NI_DECLARE_CLASS(NiTriShapeDynamicData);
    NI_DECLARE_CREATE;

public:
    NiTriShapeDynamicData() = default;
    ~NiTriShapeDynamicData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
