#include "engine/texture/geometry/ni_particle_meshes_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiParticleMeshesData, NiParticlesData)
NI_IMPLEMENT_CREATE(NiParticleMeshesData)

void NiParticleMeshesData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiParticleMeshesData body; until then a file holding one fails to load
    kStream.Fail("NiParticleMeshesData cannot be read yet");
}
