/*
 * Ties NiTriBasedGeomData to NiGeometryData, with no create macro.
 */
#include "engine/texture/geometry/ni_tri_based_geom_data.h"

NI_IMPLEMENT_CLASS(NiTriBasedGeomData, NiGeometryData)
