#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiParticleCollider : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleCollider);

public:
    NiParticleCollider() = default;
    ~NiParticleCollider() override = default;
};
