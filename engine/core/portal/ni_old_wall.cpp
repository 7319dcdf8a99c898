#include "engine/core/portal/ni_old_wall.h"

NI_IMPLEMENT_CLASS(NiOldWall, NiNode)
