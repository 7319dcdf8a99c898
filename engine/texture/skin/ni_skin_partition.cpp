#include "engine/texture/skin/ni_skin_partition.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSkinPartition, NiObject)
NI_IMPLEMENT_CREATE(NiSkinPartition)

void NiSkinPartition::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSkinPartition body; until then a file holding one fails to load
    kStream.Fail("NiSkinPartition cannot be read yet");
}
