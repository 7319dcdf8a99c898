#include "engine/core/node/ni_range_lod_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiRangeLODData, NiLODData)
NI_IMPLEMENT_CREATE(NiRangeLODData)

void NiRangeLODData::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiRangeLODData body; until then a file holding one fails to load
    kStream.Fail("NiRangeLODData cannot be read yet");
}
