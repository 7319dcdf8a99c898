#include "engine/texture/geometry/ni_screen_geometry_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenGeometryData, NiTriShapeData)
NI_IMPLEMENT_CREATE(NiScreenGeometryData)

void NiScreenGeometryData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenGeometryData body; until then a file holding one fails to load
    kStream.Fail("NiScreenGeometryData cannot be read yet");
}
