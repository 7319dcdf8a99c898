/*
 * Creates and copies screen geometry, which adds no fields to those of NiTriShape.
 */
#include "engine/render/geometry/ni_screen_geometry.h"

NI_IMPLEMENT_CLASS(NiScreenGeometry, NiTriShape)
NI_IMPLEMENT_CREATE(NiScreenGeometry)

NiObject* NiScreenGeometry::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiScreenGeometry;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}
