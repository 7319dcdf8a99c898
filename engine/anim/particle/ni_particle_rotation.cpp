#include "engine/anim/particle/ni_particle_rotation.h"

NI_IMPLEMENT_CLASS(NiParticleRotation, NiParticleModifier)
