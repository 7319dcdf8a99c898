#include "engine/texture/geometry/ni_particles.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiParticles, NiGeometry)
NI_IMPLEMENT_CREATE(NiParticles)

void NiParticles::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiParticles body; until then a file holding one fails to load
    kStream.Fail("NiParticles cannot be read yet");
}
