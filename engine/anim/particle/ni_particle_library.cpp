#include "engine/anim/particle/ni_particle_library.h"

void NiParticleLibraryStart()
{
    // provisional: the full version registers the particle classes once
}

void NiParticleLibraryStop()
{
    // provisional: the full version unregisters the particle classes
}
