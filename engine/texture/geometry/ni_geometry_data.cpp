/*
 * Ties NiGeometryData to NiObject rather than to the scene object branch.
 */
#include "engine/texture/geometry/ni_geometry_data.h"

NI_IMPLEMENT_CLASS(NiGeometryData, NiObject)
