#include "engine/texture/geometry/ni_tri_shape_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriShapeData, NiTriBasedGeomData)
NI_IMPLEMENT_CREATE(NiTriShapeData)

void NiTriShapeData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiTriShapeData body; until then a file holding one fails to load
    kStream.Fail("NiTriShapeData cannot be read yet");
}
