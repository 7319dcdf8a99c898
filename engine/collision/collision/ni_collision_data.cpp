#include "engine/collision/collision/ni_collision_data.h"

NI_IMPLEMENT_CLASS(NiCollisionData, NiCollisionObject)
