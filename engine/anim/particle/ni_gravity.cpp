#include "engine/anim/particle/ni_gravity.h"

NI_IMPLEMENT_CLASS(NiGravity, NiParticleModifier)
