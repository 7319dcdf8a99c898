#include "engine/texture/image/ni_pixel_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiPixelData, NiObject)
NI_IMPLEMENT_CREATE(NiPixelData)

void NiPixelData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiPixelData body; until then a file holding one fails to load
    kStream.Fail("NiPixelData cannot be read yet");
}
