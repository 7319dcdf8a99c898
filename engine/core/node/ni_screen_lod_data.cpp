#include "engine/core/node/ni_screen_lod_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenLODData, NiLODData)
NI_IMPLEMENT_CREATE(NiScreenLODData)

void NiScreenLODData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenLODData body; until then a file holding one fails to load
    kStream.Fail("NiScreenLODData cannot be read yet");
}
