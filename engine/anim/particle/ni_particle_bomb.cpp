#include "engine/anim/particle/ni_particle_bomb.h"

NI_IMPLEMENT_CLASS(NiParticleBomb, NiParticleModifier)
