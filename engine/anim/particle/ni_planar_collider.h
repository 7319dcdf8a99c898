#pragma once

#include "engine/anim/particle/ni_particle_collider.h"

class NiPlanarCollider : public NiParticleCollider {
    NI_DECLARE_CLASS(NiPlanarCollider);

public:
    NiPlanarCollider() = default;
    ~NiPlanarCollider() override = default;
};
