#pragma once

// The collision library: its start registers "NiCollisionData" with the
// class factory and fills the tables through which volumes are read from
// streams and volume pairs are dispatched; its stop undoes that. Each runs
// once until the other.
void NiCollisionLibraryStart();
void NiCollisionLibraryStop();
bool NiCollisionLibraryIsStarted();
