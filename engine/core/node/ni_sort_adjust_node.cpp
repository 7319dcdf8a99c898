#include "engine/core/node/ni_sort_adjust_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSortAdjustNode, NiNode)
NI_IMPLEMENT_CREATE(NiSortAdjustNode)

void NiSortAdjustNode::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSortAdjustNode body; until then a file holding one fails to load
    kStream.Fail("NiSortAdjustNode cannot be read yet");
}
