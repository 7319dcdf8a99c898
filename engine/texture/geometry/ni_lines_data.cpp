#include "engine/texture/geometry/ni_lines_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLinesData, NiGeometryData)
NI_IMPLEMENT_CREATE(NiLinesData)

void NiLinesData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiLinesData body; until then a file holding one fails to load
    kStream.Fail("NiLinesData cannot be read yet");
}
