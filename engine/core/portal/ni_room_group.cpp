#include "engine/core/portal/ni_room_group.h"

NI_IMPLEMENT_CLASS(NiRoomGroup, NiNode)
