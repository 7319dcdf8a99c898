#include "engine/texture/screen/ni_screen_polygon.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenPolygon, NiObject)
NI_IMPLEMENT_CREATE(NiScreenPolygon)

void NiScreenPolygon::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenPolygon body; until then a file holding one fails to load
    kStream.Fail("NiScreenPolygon cannot be read yet");
}
