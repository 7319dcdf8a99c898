/*
 * Creatable data class under NiParticlesData; its own ReadBody replaces the inherited one and
 * names this class on failure.
 */
#pragma once

#include "engine/texture/geometry/ni_particles_data.h"

class NiParticleMeshesData : public NiParticlesData {
    NI_DECLARE_CLASS(NiParticleMeshesData);
    NI_DECLARE_CREATE;

public:
    NiParticleMeshesData() = default;
    ~NiParticleMeshesData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
