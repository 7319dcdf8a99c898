#include "engine/texture/geometry/ni_tri_based_geom.h"

NI_IMPLEMENT_CLASS(NiTriBasedGeom, NiGeometry)
