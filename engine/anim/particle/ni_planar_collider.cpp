#include "engine/anim/particle/ni_planar_collider.h"

NI_IMPLEMENT_CLASS(NiPlanarCollider, NiParticleCollider)
