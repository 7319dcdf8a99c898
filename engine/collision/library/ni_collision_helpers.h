#pragma once

class NiAVObject;

// Prepare whole scene sub-trees for collision: each handles the object, then
// every child of a node in order. A null object does nothing.
namespace NiCollisionHelpers {

// Objects without collision data get new data (mode USE_OBBS, no volume).
void CreateCollisionData(NiAVObject* pkObject);
// Collision data gets world vertex (normal) arrays; a geometry without
// collision data gets new data first.
void CreateWorldVertices(NiAVObject* pkObject);
void UpdateWorldVertices(NiAVObject* pkObject);
void CreateWorldNormals(NiAVObject* pkObject);
void UpdateWorldNormals(NiAVObject* pkObject);

}  // namespace NiCollisionHelpers
