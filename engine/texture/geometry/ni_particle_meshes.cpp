#include "engine/texture/geometry/ni_particle_meshes.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiParticleMeshes, NiParticles)
NI_IMPLEMENT_CREATE(NiParticleMeshes)

void NiParticleMeshes::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiParticleMeshes body; until then a file holding one fails to load
    kStream.Fail("NiParticleMeshes cannot be read yet");
}
