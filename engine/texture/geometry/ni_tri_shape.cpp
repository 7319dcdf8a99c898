#include "engine/texture/geometry/ni_tri_shape.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriShape, NiTriBasedGeom)
NI_IMPLEMENT_CREATE(NiTriShape)

void NiTriShape::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiTriShape body; until then a file holding one fails to load
    kStream.Fail("NiTriShape cannot be read yet");
}
