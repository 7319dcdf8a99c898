#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleMeshModifier : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleMeshModifier);

public:
    NiParticleMeshModifier() = default;
    ~NiParticleMeshModifier() override = default;
};
