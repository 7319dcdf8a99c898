/*
 * Registers the creators of the portal and room classes under their stream names and withdraws
 * them again, with one flag making repeated calls do nothing.
 */
#include "engine/core/portal/ni_portal_library.h"

#include "engine/core/portal/ni_old_wall.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/portal/ni_room_group.h"
#include "engine/core/stream/ni_class_factory.h"

namespace {
// A flag, not a count: after two starts a single stop unregisters all four names.
bool gbStarted = false;
}

void NiPortalLibraryStart()
{
    if (gbStarted) {
        return;
    }
    gbStarted = true;
    NiClassFactory::Register("NiPortal", NiPortal::CreateObject);
    NiClassFactory::Register("NiRoom", NiRoom::CreateObject);
    NiClassFactory::Register("NiRoomGroup", NiRoomGroup::CreateObject);
    NiClassFactory::Register("NiWall", NiOldWall::CreateObject);
}

void NiPortalLibraryStop()
{
    if (!gbStarted) {
        return;
    }
    gbStarted = false;
    // Must list the same names as the start.
    for (const char* pcName : {"NiPortal", "NiRoom", "NiRoomGroup", "NiWall"}) {
        NiClassFactory::Unregister(pcName);
    }
}
