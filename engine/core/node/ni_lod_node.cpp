#include "engine/core/node/ni_lod_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLODNode, NiSwitchNode)
NI_IMPLEMENT_CREATE(NiLODNode)

void NiLODNode::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiLODNode body; until then a file holding one fails to load
    kStream.Fail("NiLODNode cannot be read yet");
}
