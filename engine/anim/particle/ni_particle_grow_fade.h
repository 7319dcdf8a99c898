#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleGrowFade : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleGrowFade);

public:
    NiParticleGrowFade() = default;
    ~NiParticleGrowFade() override = default;
};
