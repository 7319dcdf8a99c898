#include "engine/core/portal/ni_old_wall.h"

#include "engine/core/stream/ni_object_stream.h"

// Saved under the name old files give it, the name its reader is known by.
const NiClassInfo NiOldWall::ms_kClassInfo{"NiWall", &NiNode::ms_kClassInfo};
const NiClassInfo* NiOldWall::GetClassInfo() const { return &ms_kClassInfo; }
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
