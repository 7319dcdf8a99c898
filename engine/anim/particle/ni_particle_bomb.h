#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleBomb : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleBomb);

public:
    NiParticleBomb() = default;
    ~NiParticleBomb() override = default;
};
