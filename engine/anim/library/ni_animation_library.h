#pragma once

// The animation library: its start registers the controller, key data and
// sequence classes with the class factory; its stop unregisters them.
void NiAnimationLibraryStart();
void NiAnimationLibraryStop();

// Installs the engine's two bulk transform routines (points by rotation,
// scale and translation; normals by rotation).
void NiSelectTransformRoutines();
