#pragma once

// The collision library: its start allocates the library's working tables and
// registers "NiCollisionData"; its stop frees them and unregisters the name.
void NiCollisionLibraryStart();
void NiCollisionLibraryStop();
