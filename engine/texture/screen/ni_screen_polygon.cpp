#include "engine/texture/screen/ni_screen_polygon.h"

NI_IMPLEMENT_CLASS(NiScreenPolygon, NiObject)
