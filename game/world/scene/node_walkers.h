#pragma once

#include "engine/core/math/ni_vec3.h"

class NiAVObject;

// Walkers over loaded models that change materials, textures, normals,
// lights and controllers.

// Every triangle shape's normals become the direction, turned into its own
// frame.
void SetAllNormals(NiAVObject* node, const NiVec3& direction);
// In every node, detaches the first hidden triangle-shape child.
void RemoveHiddenTriShapes(NiAVObject* node);
// Materials get ambient and diffuse 1, specular 0 and (unless flags bit 0)
// emissive 1/16; unless flags bit 1 the vertex-colour property goes. "anim"
// subtrees and doors whose eighth character is 's' keep theirs.
void NormalizeMaterialsRecursive(NiAVObject* node, int flags);
// Every object's texturing property is taken off and attached again (at the
// head of its properties), so that a changed property reaches the next
// property update.
void ReattachTexturingRecursive(NiAVObject* node);
// Every texturing property's base map gets filter mode 5.
void SetBaseFilterMode(NiAVObject* node);
// Every time controller of every object and its properties: cycle 0 loops,
// 1 clamps; app time and active; frequency 1 unless action is 2; action 1
// starts it, others stop it.
void StartControllersRecursive(NiAVObject* node, int cycle, int action);
void SetControllersLoop(NiAVObject* node);
// Particle-system controllers stop keeping a precomputed bound.
void ResetParticleControllersRecursive(NiAVObject* node);
NiAVObject* FindFirstParticles(NiAVObject* node);
// The first object whose material property is named so, ignoring case.
NiAVObject* FindObjectByMaterialName(NiAVObject* node, const char* name);
// In every node, removes the first ambient light effect.
void RemoveAmbientLights(NiAVObject* node);
// Every light child is cleared of the nodes it lights and detached.
void DetachLights(NiAVObject* node);
