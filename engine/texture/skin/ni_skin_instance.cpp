#include "engine/texture/skin/ni_skin_instance.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSkinInstance, NiObject)
NI_IMPLEMENT_CREATE(NiSkinInstance)

void NiSkinInstance::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSkinInstance body; until then a file holding one fails to load
    kStream.Fail("NiSkinInstance cannot be read yet");
}
