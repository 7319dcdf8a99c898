#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleColorModifier : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleColorModifier);

public:
    NiParticleColorModifier() = default;
    ~NiParticleColorModifier() override = default;
};
