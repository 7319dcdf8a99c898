#include "engine/anim/particle/ni_particle_color_modifier.h"

NI_IMPLEMENT_CLASS(NiParticleColorModifier, NiParticleModifier)
