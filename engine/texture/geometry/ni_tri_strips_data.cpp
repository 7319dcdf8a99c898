#include "engine/texture/geometry/ni_tri_strips_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriStripsData, NiTriBasedGeomData)
NI_IMPLEMENT_CREATE(NiTriStripsData)

void NiTriStripsData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiTriStripsData body; until then a file holding one fails to load
    kStream.Fail("NiTriStripsData cannot be read yet");
}
