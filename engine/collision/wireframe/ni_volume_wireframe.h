#pragma once

struct NiColor;
class NiAVObject;
class NiBoundingVolume;
class NiNode;

// A debugging aid: a new node holding the triangle meshes of the volume, drawn
// as a wireframe in one flat colour and excluded from collisions (mode
// NO_TEST). A union's children go to the same node, a nested union to a
// sub-node. The sizing object gives a half-space its size; without one no
// half-space mesh is made. Null for a null volume or an unknown kind.
NiNode* CreateVolumeWireframe(const NiBoundingVolume* pkVolume, const NiColor& kColor, float fScale,
                              const NiAVObject* pkSizing);
