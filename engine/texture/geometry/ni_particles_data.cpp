#include "engine/texture/geometry/ni_particles_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiParticlesData, NiGeometryData)
NI_IMPLEMENT_CREATE(NiParticlesData)

void NiParticlesData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiParticlesData body; until then a file holding one fails to load
    kStream.Fail("NiParticlesData cannot be read yet");
}

NiObject* NiParticlesData::CreateRotatingObject()
{
    // provisional: the full version marks the new particle data as carrying rotations
    return new NiParticlesData;
}
