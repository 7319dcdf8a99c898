#include "engine/anim/particle/ni_particle_grow_fade.h"

NI_IMPLEMENT_CLASS(NiParticleGrowFade, NiParticleModifier)
