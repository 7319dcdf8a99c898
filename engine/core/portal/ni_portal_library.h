#pragma once

// The portal library: its start registers the portal and room classes; its
// stop unregisters them.
void NiPortalLibraryStart();
void NiPortalLibraryStop();
