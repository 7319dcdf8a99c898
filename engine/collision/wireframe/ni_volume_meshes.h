#pragma once

class NiAVObject;
class NiBoxBV;
class NiCapsuleBV;
class NiHalfSpaceBV;
class NiLozengeBV;
class NiSphereBV;
class NiTriShape;

// Triangle meshes outlining each bounding-volume kind, in the volume's own
// coordinates, without normals, colours or texture coordinates. The rounded
// kinds are drawn at 1.05 times their radius; scale multiplies every size.
namespace NiVolumeMeshes {

// 42 vertices, 80 triangles.
NiTriShape* Sphere(const NiSphereBV& kVolume, float fScale);
// 8 corners, 12 triangles.
NiTriShape* Box(const NiBoxBV& kVolume, float fScale);
// 66 vertices, 128 triangles.
NiTriShape* Capsule(const NiCapsuleBV& kVolume, float fScale);
// 44 vertices, 84 triangles.
NiTriShape* Lozenge(const NiLozengeBV& kVolume, float fScale);
// 12 vertices, 6 triangles: a square patch whose half-width is the sizing
// object's world-bound radius and a marker along the normal of 5% of it.
NiTriShape* HalfSpace(const NiHalfSpaceBV& kVolume, const NiAVObject& kSizing);

}  // namespace NiVolumeMeshes
