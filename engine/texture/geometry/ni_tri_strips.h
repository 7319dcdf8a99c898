/*
 * Creatable sibling of NiTriShape under NiTriBasedGeom; neither can stand in for the other by
 * type.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_based_geom.h"

class NiTriStrips : public NiTriBasedGeom {
    NI_DECLARE_CLASS(NiTriStrips);
    NI_DECLARE_CREATE;

public:
    NiTriStrips() = default;
    ~NiTriStrips() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
