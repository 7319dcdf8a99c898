/*
 * Creatable geometry derived from NiTriShape, so it can be used wherever a triangle shape is
 * accepted.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_shape.h"

class NiScreenGeometry : public NiTriShape {
    NI_DECLARE_CLASS(NiScreenGeometry);
    NI_DECLARE_CREATE;

public:
    NiScreenGeometry() = default;
    ~NiScreenGeometry() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
