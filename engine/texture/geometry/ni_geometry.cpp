/*
 * Ties NiGeometry to NiAVObject, so geometry is a scene object.
 */
#include "engine/texture/geometry/ni_geometry.h"

NI_IMPLEMENT_CLASS(NiGeometry, NiAVObject)
