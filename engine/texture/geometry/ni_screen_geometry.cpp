#include "engine/texture/geometry/ni_screen_geometry.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenGeometry, NiTriShape)
NI_IMPLEMENT_CREATE(NiScreenGeometry)

void NiScreenGeometry::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenGeometry body; until then a file holding one fails to load
    kStream.Fail("NiScreenGeometry cannot be read yet");
}
