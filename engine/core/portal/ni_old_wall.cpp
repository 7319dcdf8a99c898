#include "engine/core/portal/ni_old_wall.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiOldWall, NiNode)
NI_IMPLEMENT_CREATE(NiOldWall)

void NiOldWall::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    m_kModelPlane.Read(kStream);
}

void NiOldWall::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    m_kModelPlane.Write(kStream);
}
