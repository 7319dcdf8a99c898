#include "engine/texture/image/ni_palette.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiPalette, NiObject)
NI_IMPLEMENT_CREATE(NiPalette)

void NiPalette::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiPalette body; until then a file holding one fails to load
    kStream.Fail("NiPalette cannot be read yet");
}
