#include "engine/texture/geometry/ni_lines.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLines, NiGeometry)
NI_IMPLEMENT_CREATE(NiLines)

void NiLines::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiLines body; until then a file holding one fails to load
    kStream.Fail("NiLines cannot be read yet");
}
