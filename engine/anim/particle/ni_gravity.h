#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

class NiGravity : public NiParticleModifier {
    NI_DECLARE_CLASS(NiGravity);

public:
    NiGravity() = default;
    ~NiGravity() override = default;
};
