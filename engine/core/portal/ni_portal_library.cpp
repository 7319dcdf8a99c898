#include "engine/core/portal/ni_portal_library.h"

void NiPortalLibraryStart()
{
    // provisional: the full version registers the portal and room classes once
}

void NiPortalLibraryStop()
{
    // provisional: the full version unregisters the portal and room classes
}
