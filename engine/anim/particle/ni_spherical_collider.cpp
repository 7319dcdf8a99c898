#include "engine/anim/particle/ni_spherical_collider.h"

NI_IMPLEMENT_CLASS(NiSphericalCollider, NiParticleCollider)
