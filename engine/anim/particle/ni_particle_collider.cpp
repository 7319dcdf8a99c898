#include "engine/anim/particle/ni_particle_collider.h"

NI_IMPLEMENT_CLASS(NiParticleCollider, NiParticleModifier)
