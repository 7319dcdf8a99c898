#include "engine/core/node/ni_switch_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSwitchNode, NiNode)
NI_IMPLEMENT_CREATE(NiSwitchNode)

void NiSwitchNode::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSwitchNode body; until then a file holding one fails to load
    kStream.Fail("NiSwitchNode cannot be read yet");
}
