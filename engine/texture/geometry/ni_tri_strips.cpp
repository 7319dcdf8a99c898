#include "engine/texture/geometry/ni_tri_strips.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriStrips, NiTriBasedGeom)
NI_IMPLEMENT_CREATE(NiTriStrips)

void NiTriStrips::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiTriStrips body; until then a file holding one fails to load
    kStream.Fail("NiTriStrips cannot be read yet");
}
