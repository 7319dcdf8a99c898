#include "engine/core/portal/ni_room.h"

NI_IMPLEMENT_CLASS(NiRoom, NiNode)
