#include "engine/core/node/ni_billboard_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiBillboardNode, NiNode)
NI_IMPLEMENT_CREATE(NiBillboardNode)

void NiBillboardNode::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiBillboardNode body; until then a file holding one fails to load
    kStream.Fail("NiBillboardNode cannot be read yet");
}
