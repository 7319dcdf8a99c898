#pragma once

#include "engine/anim/particle/ni_particle_collider.h"

class NiSphericalCollider : public NiParticleCollider {
    NI_DECLARE_CLASS(NiSphericalCollider);

public:
    NiSphericalCollider() = default;
    ~NiSphericalCollider() override = default;
};
