/*
 * Shared base of NiTriShape and NiTriStrips, without a create macro.
 */
#pragma once

#include "engine/texture/geometry/ni_geometry.h"

class NiTriBasedGeom : public NiGeometry {
    NI_DECLARE_CLASS(NiTriBasedGeom);

public:
    NiTriBasedGeom() = default;
    ~NiTriBasedGeom() override = default;
};
