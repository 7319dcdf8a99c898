#include "engine/texture/geometry/ni_tri_shape_dynamic_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTriShapeDynamicData, NiTriShapeData)
NI_IMPLEMENT_CREATE(NiTriShapeDynamicData)

void NiTriShapeDynamicData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiTriShapeDynamicData body; until then a file holding one fails to load
    kStream.Fail("NiTriShapeDynamicData cannot be read yet");
}
