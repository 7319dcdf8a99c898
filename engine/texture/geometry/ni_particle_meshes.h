/*
 * Creatable geometry that specializes NiParticles and replaces its ReadBody, so a failure names
 * this class.
 */
#pragma once

#include "engine/texture/geometry/ni_particles.h"

class NiParticleMeshes : public NiParticles {
    NI_DECLARE_CLASS(NiParticleMeshes);
    NI_DECLARE_CREATE;

public:
    NiParticleMeshes() = default;
    ~NiParticleMeshes() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
