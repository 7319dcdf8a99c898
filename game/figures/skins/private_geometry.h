#pragma once

class NiAVObject;

// Gives every triangle mesh and strip geometry of the subtree its own copy
// of its geometry data and skin partition, so that morphing one figure's
// head or hair leaves the shared partial model and other figures alone.
void DuplicateGeometryData(NiAVObject* pkObject);
