#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleRotation : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleRotation);

public:
    NiParticleRotation() = default;
    ~NiParticleRotation() override = default;
};
