#pragma once

#include "engine/texture/geometry/ni_geometry_data.h"

class NiParticlesData : public NiGeometryData {
    NI_DECLARE_CLASS(NiParticlesData);
    NI_DECLARE_CREATE;

public:
    NiParticlesData() = default;
    ~NiParticlesData() override = default;

    // The create function of "NiRotatingParticlesData": particle data that
    // carry rotations.
    static NiObject* CreateRotatingObject();

    void ReadBody(NiObjectStream& kStream) override;
};
