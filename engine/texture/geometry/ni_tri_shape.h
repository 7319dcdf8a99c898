/*
 * Creatable triangle geometry and base of NiScreenGeometry; its ReadBody reports a failure to the
 * stream.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_based_geom.h"

class NiTriShape : public NiTriBasedGeom {
    NI_DECLARE_CLASS(NiTriShape);
    NI_DECLARE_CREATE;

public:
    NiTriShape() = default;
    ~NiTriShape() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
