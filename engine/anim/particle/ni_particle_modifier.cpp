#include "engine/anim/particle/ni_particle_modifier.h"

NI_IMPLEMENT_CLASS(NiParticleModifier, NiObject)
