#include "engine/collision/library/ni_collision_library.h"

void NiCollisionLibraryStart()
{
    // provisional: the full version allocates the four working tables and registers "NiCollisionData" once
}

void NiCollisionLibraryStop()
{
    // provisional: the full version frees the working tables and unregisters "NiCollisionData"
}
