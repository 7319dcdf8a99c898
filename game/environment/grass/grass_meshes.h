#pragma once

class NiGeometry;

// The small grass meshes a blade may copy: slots 0 to 9 (grass shapes 10
// to 19); slots 10 to 19 exist but cannot be filled.

inline constexpr int kGrassMeshSlots = 20;
inline constexpr int kGrassMeshesLoadable = 10;

// The first triangle geometry of the NIF's first object, in render group 4;
// false for a slot outside 0 to 9, a filled slot or a file that does not
// load.
bool LoadGrassMesh(int iSlot, const char* pcPath);
void ReleaseGrassMeshes();
// Null for an empty or invalid slot.
NiGeometry* GetGrassMesh(int iSlot);
