#include "engine/texture/screen/ni_screen_texture.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenTexture, NiObject)
NI_IMPLEMENT_CREATE(NiScreenTexture)

void NiScreenTexture::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenTexture body; until then a file holding one fails to load
    kStream.Fail("NiScreenTexture cannot be read yet");
}
