#include "engine/core/node/ni_bsp_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiBSPNode, NiNode)
NI_IMPLEMENT_CREATE(NiBSPNode)

void NiBSPNode::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiBSPNode body; until then a file holding one fails to load
    kStream.Fail("NiBSPNode cannot be read yet");
}
