/*
 * Supplies the class and creation definitions of the test nodes and their live counter.
 */
#include "tests/engine/core/objects/test_link_node.h"

NI_IMPLEMENT_CLASS(TestLinkNode, NiObjectNET)
NI_IMPLEMENT_CREATE(TestLinkNode)
NI_IMPLEMENT_CLASS(TestCountedNode, TestLinkNode)
NI_IMPLEMENT_CREATE(TestCountedNode)

int TestCountedNode::ms_iLive = 0;
