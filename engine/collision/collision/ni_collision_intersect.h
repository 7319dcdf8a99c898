#pragma once

#include "engine/core/math/ni_vec3.h"

class NiAVObject;

// One contact, handed to the collide callbacks of both sides.
struct NiCollisionIntersect {
    // The objects registered in the collision group, one per side.
    NiAVObject* m_pkRoot0 = nullptr;
    NiAVObject* m_pkRoot1 = nullptr;
    // The objects actually in contact: the roots or descendants of them.
    NiAVObject* m_pkObject0 = nullptr;
    NiAVObject* m_pkObject1 = nullptr;
    // From the start of the step, within [0, step].
    float m_fTime = 0.0f;
    NiVec3 m_kPoint;
    // Unit outward surface normals of each side at the contact.
    NiVec3 m_kNormal0;
    NiVec3 m_kNormal1;
};
