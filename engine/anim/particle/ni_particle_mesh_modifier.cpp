#include "engine/anim/particle/ni_particle_mesh_modifier.h"

NI_IMPLEMENT_CLASS(NiParticleMeshModifier, NiParticleModifier)
