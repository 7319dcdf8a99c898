#include "engine/texture/skin/ni_skin_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSkinData, NiObject)
NI_IMPLEMENT_CREATE(NiSkinData)

void NiSkinData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSkinData body; until then a file holding one fails to load
    kStream.Fail("NiSkinData cannot be read yet");
}
