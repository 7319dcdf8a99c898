/*
 * Creatable particle geometry that also serves as the base of NiParticleMeshes, which overrides
 * ReadBody again.
 */
#pragma once

#include "engine/texture/geometry/ni_geometry.h"

class NiParticles : public NiGeometry {
    NI_DECLARE_CLASS(NiParticles);
    NI_DECLARE_CREATE;

public:
    NiParticles() = default;
    ~NiParticles() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
