#include "engine/texture/screen/ni_blt_source.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiBltSource, NiObject)
NI_IMPLEMENT_CREATE(NiBltSource)

void NiBltSource::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiBltSource body; until then a file holding one fails to load
    kStream.Fail("NiBltSource cannot be read yet");
}
